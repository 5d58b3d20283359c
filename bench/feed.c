/* feed FILE PROGRAM: runs PROGRAM with FILE as its standard input.
   hyperfine gives its commands no input, so the programs that read are
   timed through this, and so is the C program they are compared with. */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fputs("usage: feed FILE PROGRAM\n", stderr);
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0) {
        perror(argv[1]);
        return 2;
    }
    close(fd);
    execl(argv[2], argv[2], (char*)0);
    perror(argv[2]);
    return 2;
}
