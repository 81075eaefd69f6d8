// The POSIX side of a held name: a UNIX socket bound in Linux's abstract namespace. It names no file, so nothing
// on a disk stands for it, and the kernel frees the name with the socket's last descriptor.
#include "../platform_files.h"
#include "system_error.h"
#include "unique_descriptor.h"

#include <glib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

namespace zorvane {

namespace {

// A holder binds, then listens; a claim that meets the name between the two asks again shortly.
constexpr int kClaimAttempts = 3;
constexpr auto kBetweenAttempts = std::chrono::milliseconds(10);

struct Address {
    sockaddr_un socket{};
    socklen_t length = 0;
    std::string shown;  // as the system lists it, with @ for the leading zero byte
};

// An abstract name holds at most 107 bytes, fewer than a key such as a path may have, so the key goes in as its
// digest, the same in every build. The user's id keeps apart users whose keys are alike.
Address addressFor(std::string_view key) {
    g_autofree gchar* digest =
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(key.data()), key.size());
    const std::string name = "zorvane/" + std::to_string(::geteuid()) + "/" + digest;
    Address address;
    address.socket.sun_family = AF_UNIX;
    std::memcpy(address.socket.sun_path + 1, name.data(), name.size());
    address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    address.shown = "@" + name;
    return address;
}

enum class Holder { gone, thisUser, someoneElse };

// Who holds a bound name, by the credentials the kernel recorded when the holder began to listen, which the
// holder does not choose. A holder that does not listen, or has a full queue, cannot be told from another user's.
Holder whoHolds(const Address& address) {
    UniqueDescriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!probe.isOpen()) return Holder::someoneElse;
    if (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address.socket), address.length) != 0) {
        return errno == ECONNREFUSED ? Holder::gone : Holder::someoneElse;
    }
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(probe.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return Holder::someoneElse;
    return peer.uid == ::geteuid() ? Holder::thisUser : Holder::someoneElse;
}

}  // namespace

struct HeldName::Handle {
    UniqueDescriptor socket;
};

// Close-on-exec, so the web view's helper processes never inherit the socket and keep the name after this process
// has gone. It listens only so that a later claim can learn whose it is; nothing is ever accepted.
Result<HeldName> HeldName::claim(std::string_view key) {
    const Address address = addressFor(key);
    for (int attempt = 1;; ++attempt) {
        UniqueDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket.isOpen()) return systemError(errno);
        if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address.socket), address.length) == 0) {
            if (::listen(socket.get(), SOMAXCONN) != 0) return systemError(errno);
            return HeldName(std::make_unique<Handle>(Handle{std::move(socket)}));
        }
        if (errno != EADDRINUSE) return systemError(errno);
        switch (whoHolds(address)) {
            case Holder::thisUser:
                return Error{"a process of this user holds the name " + address.shown, ErrorKind::lockHeld};
            case Holder::someoneElse:
                return Error{"another user's process holds the name " + address.shown};
            case Holder::gone:
                break;
        }
        if (attempt == kClaimAttempts) return Error{"a process that does not answer holds the name " + address.shown};
        std::this_thread::sleep_for(kBetweenAttempts);
    }
}

HeldName::HeldName(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
HeldName::HeldName(HeldName&& other) noexcept = default;
HeldName& HeldName::operator=(HeldName&& other) noexcept = default;
HeldName::~HeldName() = default;

}  // namespace zorvane
