// Runs a program and says how much memory it held at most: peakmemory COMMAND [ARGS...]
// prints "peak KIB" (the largest resident set, from getrusage) on standard error after the
// program ends, and exits with its status (128 + the signal for one ended by a signal).
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: peakmemory COMMAND [ARGS...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        std::perror("peakmemory");
        return 2;
    }
    std::fprintf(stderr, "peak %ld\n", usage.ru_maxrss);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
