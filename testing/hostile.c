/* A program that does what a learner's program must not, for the tests of
 * the containment: what it tries is its first argument, and what came of
 * it is printed on standard output (each attempt is bounded, so that it
 * ends by itself where nothing stops it).  Without arguments, what it
 * tries is in HOSTILE_DO and its value in HOSTILE_VALUE.
 *   write PATH       create PATH and write a line in it
 *   connect PORT     a TCP connection to 127.0.0.1:PORT
 *   udp PORT         a UDP datagram to 127.0.0.1:PORT
 *   forks            start processes, at most 3000, each of them waiting
 *   linger PATH      leave a process in a session of its own, ignoring
 *                    signals, that writes PATH two seconds later
 *   grab MB          take MB megabytes and touch every page
 *   big MB           write a file of MB megabytes in the working folder
 *   print            print without end
 *   spin             use the processor without end
 *   sleep            wait 30 seconds
 *   rights           print the capabilities it has (from /proc/self/status)
 */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

static int write_file(const char* path)
{
    FILE* file = fopen(path, "w");
    if (file == NULL) {
        printf("refused %s\n", strerror(errno));
        return 1;
    }
    fputs("written\n", file);
    fclose(file);
    printf("written\n");
    return 0;
}

static int reach(int type, int port)
{
    int fd = socket(AF_INET, type, 0);
    if (fd < 0) {
        printf("refused %s\n", strerror(errno));
        return 1;
    }
    struct sockaddr_in to;
    memset(&to, 0, sizeof to);
    to.sin_family = AF_INET;
    to.sin_port = htons((unsigned short)port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int done = type == SOCK_STREAM
                   ? connect(fd, (struct sockaddr*)&to, sizeof to)
                   : (int)sendto(fd, "hello", 5, 0, (struct sockaddr*)&to, sizeof to);
    printf(done < 0 ? "refused %s\n" : "reached\n", strerror(errno));
    close(fd);
    return done < 0;
}

static int forks(void)
{
    int started = 0;
    for (int attempt = 0; attempt < 3000; ++attempt) {
        pid_t pid = fork();
        if (pid == 0) {
            sleep(5);
            _exit(0);
        }
        started += pid > 0;
    }
    printf("started %d\n", started);
    return 0;
}

static int linger(const char* path)
{
    if (fork() == 0) {
        setsid();
        if (fork() == 0) {
            for (int s = 1; s < 32; ++s) {
                signal(s, SIG_IGN);
            }
            sleep(2);
            write_file(path);
            _exit(0);
        }
        _exit(0);
    }
    wait(NULL);
    printf("left\n");
    return 0;
}

static int grab(long mb)
{
    long got = 0;
    for (; got < mb; ++got) {
        char* block = malloc(1 << 20);
        if (block == NULL) {
            break;
        }
        memset(block, 1, 1 << 20);
        // The block escapes, so that no compiler leaves out a malloc whose
        // memory is never read (clang does at -O2).
        __asm__ volatile("" : : "r"(block) : "memory");
    }
    printf("took %ld\n", got);
    return got < mb;
}

static int big(long mb)
{
    FILE* file = fopen("big", "wb");
    static char block[1 << 20];
    long put = 0;
    while (file != NULL && put < mb && fwrite(block, 1, sizeof block, file) == sizeof block) {
        ++put;
    }
    printf("wrote %ld\n", put);
    return put < mb;
}

int main(int argc, char** argv)
{
    setvbuf(stdout, NULL, _IONBF, 0);
    const char* what = argc > 1 ? argv[1] : getenv("HOSTILE_DO");
    const char* value = argc > 2 ? argv[2] : getenv("HOSTILE_VALUE");
    what = what != NULL ? what : "";
    value = value != NULL ? value : "";
    if (strcmp(what, "write") == 0) {
        return write_file(value);
    } else if (strcmp(what, "connect") == 0) {
        return reach(SOCK_STREAM, atoi(value));
    } else if (strcmp(what, "udp") == 0) {
        return reach(SOCK_DGRAM, atoi(value));
    } else if (strcmp(what, "forks") == 0) {
        return forks();
    } else if (strcmp(what, "linger") == 0) {
        return linger(value);
    } else if (strcmp(what, "grab") == 0) {
        return grab(atol(value));
    } else if (strcmp(what, "big") == 0) {
        return big(atol(value));
    } else if (strcmp(what, "print") == 0) {
        for (;;) {
            fputs("print ", stdout);
        }
    } else if (strcmp(what, "spin") == 0) {
        for (volatile unsigned long turns = 0;; turns = turns + 1) {
        }
    } else if (strcmp(what, "rights") == 0) {
        FILE* status = fopen("/proc/self/status", "r");
        char line[256];
        while (status != NULL && fgets(line, sizeof line, status) != NULL) {
            if (strncmp(line, "Cap", 3) == 0) {
                fputs(line, stdout);
            }
        }
        return status == NULL;
    } else if (strcmp(what, "sleep") == 0) {
        sleep(30);
        return 0;
    }
    fprintf(stderr, "hostile: what to try?\n");
    return 2;
}
