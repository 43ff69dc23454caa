#include "tests/support/HostProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace testsupport {

HostResult runHost(const std::vector<std::string>& arguments) {
    return runHostAt(hostPath(), arguments);
}

HostResult runHostAt(const std::string& hostBinary, const std::vector<std::string>& arguments) {
    return runProgram(hostBinary, arguments);
}

HostResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) {
    TempDir tmp;
    const std::string outPath = tmp.file("out.txt"), errPath = tmp.file("err.txt");
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    HostResult result;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

nlohmann::json hostState(std::vector<std::string> arguments, HostResult* result) {
    TempDir tmp;
    const std::string state = tmp.file("state.json");
    arguments.push_back("--state-out");
    arguments.push_back(state);
    const HostResult run = runHost(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (result) *result = run;
    // The false turns parse exceptions off, so bad text gives a discarded value.
    return nlohmann::json::parse(readFile(state), nullptr, false);
}

std::string printSave(const std::string& dataDir) {
    const HostResult run = runHost({"--print-save", "--data-dir", dataDir});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

std::string savedValue(const std::string& printed, const std::string& key) {
    // A match counts only at the start of a line. For key "b" in "ab: 1\nb: 2", the hit at 1
    // follows an 'a' and is passed over; the one at 6 follows a line feed and gives "2".
    const std::string line = key + ": ";
    std::size_t at = 0;
    while ((at = printed.find(line, at)) != std::string::npos && at > 0 && printed[at - 1] != '\n') ++at;
    if (at == std::string::npos) return "(absent)";
    const std::size_t start = at + line.size();
    return printed.substr(start, printed.find('\n', start) - start);
}

bool networkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // Entries without an address have a null ifa_addr and don't count.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK)) up = true;
    freeifaddrs(list);
    return up;
}

}  // namespace testsupport
