#pragma once

#include <vector>

class NYM_Observer;

// Something others watch. Each link is recorded here and on the observer's side, so either
// end can be destroyed first without leaving the other pointing at freed memory.
class NYM_Subject {
public:
    NYM_Subject();
    NYM_Subject(const NYM_Subject&) = delete;
    NYM_Subject& operator=(const NYM_Subject&) = delete;
    // Tells every observer subjectDestroyed(this), then unlinks it.
    virtual ~NYM_Subject();

    // Links `observer` (ignored when null or already linked). Unless `quiet`, the observer
    // records the link on its side too.
    void attach(NYM_Observer* observer, bool quiet = false);
    // Unlinks `observer`; unless `quiet`, the observer forgets the link on its side too.
    void detach(NYM_Observer* observer, bool quiet = false);
    // Calls update(this) on every observer in attach order. An observer may detach itself
    // (or others) inside update; observers removed during the walk are not called.
    void notify();

    bool isObservedBy(const NYM_Observer* observer) const;
    int observerCount() const { return static_cast<int>(observers.size()); }
    const std::vector<NYM_Observer*>& observerList() const { return observers; }

    static int objectCount;

private:
    std::vector<NYM_Observer*> observers;
};
