#pragma once

#include <vector>

class NYM_Subject;

// Watches subjects. Holds the mirror of each subject's link so that destroying the observer
// can unlink it from everything it watches.
class NYM_Observer {
public:
    NYM_Observer();
    NYM_Observer(const NYM_Observer&) = delete;
    NYM_Observer& operator=(const NYM_Observer&) = delete;
    // Unlinks from every subject observed.
    virtual ~NYM_Observer();

    // An observed subject changed.
    virtual void update(NYM_Subject* subject) = 0;
    // An observed subject is being destroyed; the link is removed right after this returns.
    // Only the NYM_Subject part of `subject` is still alive at this point.
    virtual void subjectDestroyed(NYM_Subject* subject);

    // Links `subject` (ignored when null or already linked); unless `quiet`, the subject
    // records the link on its side too.
    void attach(NYM_Subject* subject, bool quiet = false);
    // Unlinks `subject`; unless `quiet`, the subject forgets the link too.
    void detach(NYM_Subject* subject, bool quiet = false);

    bool isObserving(const NYM_Subject* subject) const;
    int subjectCount() const { return static_cast<int>(subjects.size()); }
    const std::vector<NYM_Subject*>& subjectList() const { return subjects; }

    static int objectCount;

private:
    std::vector<NYM_Subject*> subjects;
};
