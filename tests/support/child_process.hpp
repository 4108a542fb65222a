#pragma once
// Runs a program as a child process, the way a user or a script would: its own arguments and
// environment, standard output and error captured, its exit seen as a shell sees it. For the
// executable's own behaviour (exit statuses, messages, signals) that no in-process call shows.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test {

class ChildProcess {
public:
    // `unset` names environment variables the child goes without (DISPLAY, ...).
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& outputStem,
                 const std::vector<std::string>& unset = {})
        : outPath_(outputStem + ".out"), errPath_(outputStem + ".err") {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            bool keep = true;
            for (const std::string& name : unset) keep = keep && entry.rfind(name + "=", 0) != 0;
            if (keep) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argp.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    struct Exit {
        int code = -1;          // the exit status, when it exited
        int signal = 0;         // the signal that ended it, when one did
        bool timedOut = false;  // still running at the deadline, so killed
    };
    // Waits for the child to end; one still running after `seconds` is killed, so a run that
    // does not stop as it should fails its test instead of holding up the whole suite.
    Exit Wait(double seconds = 300.0) {
        Exit exit;
        if (pid_ <= 0 || waited_) return exit;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        for (;;) {
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) break;
            if (done < 0 && errno != EINTR) return exit;
            if (done == 0 && std::chrono::steady_clock::now() > deadline && !exit.timedOut) {
                exit.timedOut = true;
                ::kill(pid_, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        waited_ = true;
        if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
        return exit;
    }
    std::string Output() const { return Read(outPath_); }
    std::string Errors() const { return Read(errPath_); }

    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

private:
    std::string outPath_, errPath_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

}  // namespace test
