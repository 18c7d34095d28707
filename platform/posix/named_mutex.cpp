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
}  // namespace

NamedMutex::Outcome NamedMutex::Take(const char* name) {
    for (const GuardFolder& folder : GuardFolders(name)) {
        const UniqueFd opened = OpenPrivateFolder(folder);
        if (!opened.Valid()) {
            continue;
        }
        switch (LockFileIn(opened.Get(), name, m_guard)) {
        case PlaceOutcome::Taken:
            return Outcome::Taken;
        case PlaceOutcome::HeldElsewhere:
            return Outcome::HeldElsewhere;
        case PlaceOutcome::Unusable:
            break;
        }
    }
    Warn(kNoPrivateFolder);
    switch (BindUserSocket(name, m_guard)) {
    case PlaceOutcome::Taken:
        return Outcome::Taken;
    case PlaceOutcome::HeldElsewhere:
        return Outcome::HeldElsewhere;
    case PlaceOutcome::Unusable:
        break;
    }
    Warn(kSocketHeldElsewhere);
    return Outcome::Unavailable;
}
