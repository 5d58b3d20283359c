// A stand-in program for the runner's own tests.  What it does is chosen by
// COURSE_FIXTURE_MODE, since its input is part of what is tested.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(void)
{
    const char* mode = getenv("COURSE_FIXTURE_MODE");
    int data = 0;
    if (mode == nullptr || strcmp(mode, "flushed") == 0) {
        printf("int>");
        fflush(stdout);
        scanf("%d", &data);
        printf("%d\n", data * 2);
    } else if (strcmp(mode, "unflushed") == 0) {
        printf("int>");
        scanf("%d", &data);
        printf("%d\n", data * 2);
    } else if (strcmp(mode, "errors") == 0) {
        fputs("message", stderr);
        return 3;
    } else if (strcmp(mode, "hangs") == 0) {
        pause();
    } else if (strcmp(mode, "floods") == 0) {
        for (;;) {
            fputs("flood ", stdout);
        }
    } else if (strcmp(mode, "crashes") == 0) {
        raise(SIGABRT);
    } else if (strcmp(mode, "echo") == 0) {
        int ch;
        while ((ch = getchar()) != EOF) {
            putchar(ch);
        }
    } else if (strcmp(mode, "reads-past-end") == 0) {
        // Echoes to the end of input, then reads on twice.
        int ch;
        while ((ch = getchar()) != EOF) {
            putchar(ch);
        }
        for (int i = 0; i < 2; ++i) {
            clearerr(stdin);
            if (getchar() == EOF) {
                puts("end");
            }
        }
    } else if (strcmp(mode, "env") == 0) {
        const char* value = getenv("COURSE_FIXTURE_VALUE");
        printf("%s", value ? value : "(unset)");
    } else if (strcmp(mode, "cwd") == 0) {
        char here[4096] = "";
        printf("%s", getcwd(here, sizeof here));
    }
    return 0;
}
