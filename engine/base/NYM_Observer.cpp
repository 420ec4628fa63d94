/*
 * Keeps the observer's half of each link in a vector of subjects. Attach and detach update it and,
 * unless quiet, call the subject so that both halves match.
 */
#include "engine/base/NYM_Observer.h"

#include "engine/base/NYM_Subject.h"

#include <algorithm>

int NYM_Observer::objectCount = 0;

NYM_Observer::NYM_Observer() {
    ++objectCount;
}

NYM_Observer::~NYM_Observer() {
    while (!subjects.empty())
        detach(subjects.front(), false);
    --objectCount;
}

void NYM_Observer::subjectDestroyed(NYM_Subject*) {}

void NYM_Observer::attach(NYM_Subject* subject, bool quiet) {
    if (subject == nullptr || isObserving(subject))
        return;
    // Pushed before calling the subject, whose attach calls back here and stops at isObserving
    // instead of recursing.
    subjects.push_back(subject);
    if (!quiet)
        subject->attach(this, false);
}

void NYM_Observer::detach(NYM_Subject* subject, bool quiet) {
    auto it = std::find(subjects.begin(), subjects.end(), subject);
    if (it == subjects.end())
        return;
    subjects.erase(it);
    if (!quiet && subject != nullptr)
        subject->detach(this, true);
}

bool NYM_Observer::isObserving(const NYM_Subject* subject) const {
    return std::find(subjects.begin(), subjects.end(), subject) != subjects.end();
}
