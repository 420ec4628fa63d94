/*
 * Tests the two-way link between subjects and observers. Attaching from either side records the
 * link on both, while a quiet attach records it only on the subject. Notify calls observers in
 * attach order and copes with detaches made during the walk. Destroying either side unlinks it
 * from the other, and static counters track live instances. Recorder logs each callback and can
 * detach observers from inside update.
 */
#include "engine/base/NYM_Observer.h"
#include "engine/base/NYM_Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Logs each update and destruction notice; the two switches make update detach observers while the
// subject is still walking its list.
struct Recorder : NYM_Observer {
    std::vector<NYM_Subject*> updates;
    std::vector<NYM_Subject*> destroyed;
    bool detachSelfOnUpdate = false;
    NYM_Observer* alsoDetach = nullptr;

    void update(NYM_Subject* subject) override {
        updates.push_back(subject);
        if (detachSelfOnUpdate)
            detach(subject);
        if (alsoDetach != nullptr)
            subject->detach(alsoDetach);
    }
    void subjectDestroyed(NYM_Subject* subject) override { destroyed.push_back(subject); }
};

TEST(SubjectObserver, LinksAreRecordedOnBothSidesWhicheverSideStarts) {
    NYM_Subject subject;
    Recorder a, b;
    subject.attach(&a);
    b.attach(&subject);
    subject.attach(&a); // already linked: no duplicate
    // A null observer or subject is ignored from either side, so the list stays exactly {a, b}.
    subject.attach(nullptr);
    b.attach(nullptr);

    EXPECT_EQ(subject.observerList(), (std::vector<NYM_Observer*>{&a, &b}));
    EXPECT_TRUE(a.isObserving(&subject));
    EXPECT_TRUE(b.isObserving(&subject));
    EXPECT_EQ(a.subjectCount(), 1);

    subject.detach(&a);
    b.detach(&subject);
    EXPECT_EQ(subject.observerCount(), 0);
    EXPECT_FALSE(a.isObserving(&subject));
    EXPECT_FALSE(b.isObserving(&subject));
}

TEST(SubjectObserver, QuietLinksOnlyOneSide) {
    NYM_Subject subject;
    Recorder a;
    // The true flag links quietly: only the subject records a.
    subject.attach(&a, true);
    EXPECT_TRUE(subject.isObservedBy(&a));
    EXPECT_FALSE(a.isObserving(&subject));
    subject.detach(&a, true);
    EXPECT_FALSE(subject.isObservedBy(&a));
}

TEST(SubjectObserver, NotifyInAttachOrderSurvivesDetachingInsideUpdate) {
    NYM_Subject subject;
    Recorder first, second, third;
    subject.attach(&first);
    subject.attach(&second);
    subject.attach(&third);
    first.detachSelfOnUpdate = true;
    second.alsoDetach = &third; // removed during the walk: must not be called

    // first drops itself, and second removes third before its turn, so only second stays listed
    // and third is never called.
    subject.notify();
    EXPECT_EQ(first.updates.size(), 1u);
    EXPECT_EQ(second.updates.size(), 1u);
    EXPECT_TRUE(third.updates.empty());
    EXPECT_EQ(subject.observerList(), (std::vector<NYM_Observer*>{&second}));

    subject.notify();
    EXPECT_EQ(first.updates.size(), 1u);
    EXPECT_EQ(second.updates.size(), 2u);
}

TEST(SubjectObserver, DestroyingEitherSideUnlinksTheOther) {
    Recorder watcher;
    auto gone = std::make_unique<NYM_Subject>();
    NYM_Subject kept;
    NYM_Subject* goneAddress = gone.get();
    watcher.attach(gone.get());
    watcher.attach(&kept);
    // The subject's destructor reports itself through subjectDestroyed and leaves only kept in
    // watcher's list.
    gone.reset();
    EXPECT_EQ(watcher.destroyed, (std::vector<NYM_Subject*>{goneAddress}));
    EXPECT_EQ(watcher.subjectList(), (std::vector<NYM_Subject*>{&kept}));

    {
        Recorder shortLived;
        kept.attach(&shortLived);
        EXPECT_EQ(kept.observerCount(), 2);
    }
    EXPECT_EQ(kept.observerList(), (std::vector<NYM_Observer*>{&watcher}));
}

TEST(SubjectObserver, LiveInstancesAreCounted) {
    // Baselines are read first because the counters are static and shared by every instance alive
    // in the run.
    const int subjects = NYM_Subject::objectCount;
    const int observers = NYM_Observer::objectCount;
    {
        NYM_Subject s;
        Recorder o;
        EXPECT_EQ(NYM_Subject::objectCount, subjects + 1);
        EXPECT_EQ(NYM_Observer::objectCount, observers + 1);
    }
    EXPECT_EQ(NYM_Subject::objectCount, subjects);
    EXPECT_EQ(NYM_Observer::objectCount, observers);
}

} // namespace
