// The game binary as a child process: played through its standard input a few lines at a
// time ("--script -"), so a test can change the world (fill the disk, free it) between them,
// or started on a script to be killed part way.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace crash_test {

class GameProcess {
public:
    // user: run as that uid and gid (a root test playing an ordinary player); 0 keeps ours.
    GameProcess(const std::string& save, const std::string& config, const std::string& errFile, uid_t user = 0)
        : errFile_(errFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            dup2(err, 2);
            close(in[1]);
            close(out[0]);
            if (user != 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(126);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            execl(IE_GAME_BINARY, IE_GAME_BINARY, "--headless", "--save", save.c_str(), "--config", config.c_str(),
                  "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && !finished_) {
            kill(pid_, SIGKILL);
            Finish();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Sends the lines and then "scene"; returns what the game printed up to the scene's
    // name (the line marker), or everything until it ended.
    std::string Play(const std::string& lines, const std::string& scene = "Sahne") {
        const std::string text = lines + "scene\n";
        if (write(toGame_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
        std::string seen;
        char buf[4096];
        ssize_t n;
        const std::string marker = scene + "\n";
        while ((n = read(fromGame_, buf, sizeof buf)) > 0) {
            seen.append(buf, static_cast<size_t>(n));
            const size_t at = seen.size() - marker.size();
            if (seen.size() >= marker.size() && seen.compare(at, marker.size(), marker) == 0 &&
                (at == 0 || seen[at - 1] == '\n'))
                break;
        }
        return seen;
    }

    // Stops the game as a crash or a power cut would: nothing more is written.
    void Kill() {
        if (pid_ > 0 && !finished_) kill(pid_, SIGKILL);
        Finish();
    }

    // Ends the script (the game quits as after its last line) and returns the exit code.
    int Finish() {
        if (finished_) return code_;
        finished_ = true;
        if (toGame_ >= 0) close(toGame_);
        char buf[4096];
        while (read(fromGame_, buf, sizeof buf) > 0) {}
        close(fromGame_);
        int status = 0;
        waitpid(pid_, &status, 0);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }

    std::string Errors() const {
        std::ifstream in(errFile_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string errFile_;
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    bool finished_ = false;
    int code_ = -1;
};

// Starts the game on a script file (or "-" with standard input from in), its save and an
// empty settings file in dir, with its standard output on *out (read end of a pipe) and its
// errors dropped. Returns the child's pid, or -1.
inline pid_t StartGame(const std::string& dir, const std::string& script, int* out, int in = -1) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(fds[1], 1);
        dup2(null, 2);
        if (in >= 0) dup2(in, 0);
        close(fds[0]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        const std::string save = dir + "/save.db", config = dir + "/empty.json";
        execl(IE_GAME_BINARY, IE_GAME_BINARY, "--headless", "--save", save.c_str(), "--config", config.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    *out = fds[0];
    return pid;
}

} // namespace crash_test
