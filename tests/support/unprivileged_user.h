#pragma once
// Runs part of a test as an ordinary user when the tests run as root, for
// whom every folder is writable: the real, effective and saved-set ids become
// "nobody" except the saved user id, which stays root so that the guard can
// give the ids back when it goes.

#include <filesystem>
#include <sys/types.h>
#include <unistd.h>

namespace kv::test {

class UnprivilegedUser {
  public:
    // folder is the test's own temporary folder; it is opened to every user
    // so that the ordinary user can work in it.
    explicit UnprivilegedUser(const std::filesystem::path& folder) {
        if (getuid() != 0) {
            return;
        }
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        switched_ =
            setresgid(kNobody, kNobody, kNobody) == 0 && setresuid(kNobody, kNobody, 0) == 0;
    }
    ~UnprivilegedUser() {
        if (switched_) {
            setresuid(0, 0, 0); // first the user: only root may change the group back
            setresgid(0, 0, 0);
        }
    }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // Whether the test now runs as an ordinary user.
    static bool Ordinary() { return getuid() != 0 && geteuid() != 0; }

  private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};

} // namespace kv::test
