#pragma once
// A second run of this test program, for the tests that compare what two processes compute from
// the same commands: it runs one test (by its gtest filter) with one more environment variable
// naming the file it writes its result to.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace tessera::testing {

class SecondProcess {
  public:
    // Starts the test named by filter with variable=output in its environment.
    SecondProcess(const std::string& filter, const std::string& variable, std::string output)
        : output_(std::move(output)) {
        const std::string assignment = variable + "=" + output_;
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
        env.push_back(const_cast<char*>(assignment.c_str()));
        env.push_back(nullptr);
        std::string filterArgument = "--gtest_filter=" + filter;
        char self[] = "/proc/self/exe";
        char* argv[] = {self, filterArgument.data(), nullptr};
        started_ = posix_spawn(&child_, self, nullptr, nullptr, argv, env.data()) == 0;
    }
    ~SecondProcess() {
        if (started_ && !waited_) waitpid(child_, nullptr, 0);
        std::remove(output_.c_str());
    }
    SecondProcess(const SecondProcess&) = delete;
    SecondProcess& operator=(const SecondProcess&) = delete;

    bool Started() const { return started_; }
    // Waits for the process; true when it passed.
    bool Passed() {
        if (!started_ || waited_) return false;
        waited_ = true;
        int status = 0;
        return waitpid(child_, &status, 0) == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // What it wrote.
    std::string Output() const {
        std::ifstream in(output_);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

  private:
    std::string output_;
    pid_t child_ = 0;
    bool started_ = false;
    bool waited_ = false;
};

}  // namespace tessera::testing
