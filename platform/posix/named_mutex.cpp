/*
 * Walks the folders in order and stops at the first place that gives a verdict, asking the user
 * socket only when no folder does. The winning place moves its descriptor into m_guard, which
 * keeps the marker held after Take returns. Each fallback is announced on standard error.
 */
#include "platform/posix/named_mutex.h"

#include <cerrno>
#include <cstdio>

#include "platform/posix/named_mutex_places.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kNoPrivateFolder =
    N_("二つ目の表示を止めるロックを置ける専用のフォルダーがありません。このユーザーのソケットで代わりに止めます");
constexpr const char* kSocketHeldElsewhere =
    N_("そのソケットもほかのユーザーが使っています。二つ目の表示が始まるのを止められません");

void Warn(const char* text) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Translate(text));
}

// A place that decided: the guard is ours, or another show holds it.
bool Decided(PlaceOutcome place, NamedMutex::Outcome& outcome) {
    switch (place) {
    case PlaceOutcome::Taken:
        outcome = NamedMutex::Outcome::Taken;
        return true;
    case PlaceOutcome::HeldElsewhere:
        outcome = NamedMutex::Outcome::HeldElsewhere;
        return true;
    case PlaceOutcome::Unusable:
        break;
    }
    // outcome stays as it was, and Take moves on.
    return false;
}
}  // namespace

NamedMutex::Outcome NamedMutex::Take(const char* name, const std::string& display) {
    const std::string marker = MarkerName(name, display);
    Outcome outcome = Outcome::Unavailable;
    for (const GuardFolder& folder : GuardFolders(name)) {
        const UniqueFd opened = OpenPrivateFolder(folder);
        // HeldElsewhere ends the search as well: going on could win the next place while another
        // show runs.
        if (opened.Valid() && Decided(LockFileIn(opened.Get(), marker, m_guard), outcome)) {
            return outcome;
        }
    }
    Warn(kNoPrivateFolder);
    if (Decided(BindUserSocket(marker, m_guard), outcome)) {
        return outcome;
    }
    Warn(kSocketHeldElsewhere);
    return Outcome::Unavailable;
}
