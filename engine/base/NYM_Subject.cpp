/*
 * Keeps the subject's half of each link in a vector of observers, mirroring NYM_Observer. Attach
 * and detach update it and, unless quiet, call the observer so that both halves match. The
 * destructor and notify walk this vector while observers may change it.
 */
#include "engine/base/NYM_Subject.h"

#include "engine/base/NYM_Observer.h"

#include <algorithm>

int NYM_Subject::objectCount = 0;

NYM_Subject::NYM_Subject() {
    ++objectCount;
}

NYM_Subject::~NYM_Subject() {
    // Observers may detach others from inside subjectDestroyed, so always take the first.
    while (!observers.empty()) {
        NYM_Observer* observer = observers.front();
        observer->subjectDestroyed(this);
        // Detaches only if subjectDestroyed left this observer at the front; the non-quiet detach
        // also removes the subject from the observer's list.
        if (!observers.empty() && observers.front() == observer)
            detach(observer, false);
    }
    --objectCount;
}

void NYM_Subject::attach(NYM_Observer* observer, bool quiet) {
    if (observer == nullptr || isObservedBy(observer))
        return;
    observers.push_back(observer);
    if (!quiet)
        observer->attach(this, false);
}

void NYM_Subject::detach(NYM_Observer* observer, bool quiet) {
    auto it = std::find(observers.begin(), observers.end(), observer);
    if (it == observers.end())
        return;
    observers.erase(it);
    if (!quiet && observer != nullptr)
        observer->detach(this, true);
}

void NYM_Subject::notify() {
    // Walk a snapshot: update may change the list.
    const std::vector<NYM_Observer*> snapshot = observers;
    for (NYM_Observer* observer : snapshot) {
        if (isObservedBy(observer))
            observer->update(this);
    }
}

bool NYM_Subject::isObservedBy(const NYM_Observer* observer) const {
    return std::find(observers.begin(), observers.end(), observer) != observers.end();
}
