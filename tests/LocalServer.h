#pragma once
// A helper process that serves HTTP on 127.0.0.1 for the web tests, and ports that refuse.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testing_support {

/// Requests to 127.0.0.1 must not leave through a proxy the machine happens to set.
inline void UnsetProxyVariables() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
}

/// A loopback port that was bound once and never listened on: connecting to it is refused.
inline int RefusingPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

/// Runs `python3 script args...` and waits for the first line it prints (the ports it serves on).
class LocalServer {
public:
    /// The first line, or empty when the process did not start or said nothing within 20 s (so a
    /// broken python3 fails the suite instead of hanging it).
    std::string Start(const std::string& script, const std::vector<std::string>& args = {}) {
        int out[2];
        if (pipe(out) != 0) return {};
        pid_ = fork();
        if (pid_ < 0) return {};
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execvp("python3", argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        pollfd wait{out[0], POLLIN, 0};
        char c = 0;
        while (line.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0 && read(out[0], &c, 1) == 1) line += c;
        close(out[0]);
        return line;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

}  // namespace testing_support
