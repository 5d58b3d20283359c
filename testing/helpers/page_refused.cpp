// Test helper: starts the program named in PAGE_REFUSED_RUN with every
// request to map the memory page that holds 0x61FE44 refused, as if
// something else already lived there (errno EEXIST).
//
// A seccomp filter survives exec, so the program runs under it unchanged.
#include <errno.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__x86_64__)
#define THIS_ARCH AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define THIS_ARCH AUDIT_ARCH_AARCH64
#endif

// Exit status that tells the test the refusal could not be set up.
const int cannot_refuse = 125;

int main(void)
{
    const char* program = getenv("PAGE_REFUSED_RUN");
    if (program == nullptr) {
        fprintf(stderr, "page_refused: PAGE_REFUSED_RUN is not set\n");
        return 2;
    }
#ifdef THIS_ARCH
    uint64_t page_size = (uint64_t)sysconf(_SC_PAGESIZE);
    uint64_t page = 0x61FE44 & ~(page_size - 1);
    const uint32_t addr_low = offsetof(struct seccomp_data, args[0]);
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, THIS_ARCH, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_mmap, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // The address argument, low half then high half (little-endian).
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, addr_low),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (uint32_t)page, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, addr_low + 4),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, (uint32_t)(page >> 32), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EEXIST),
    };
    sock_fprog prog = {(unsigned short)(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0) {
        perror("page_refused: seccomp");
        return cannot_refuse;
    }
    execl(program, program, (char*)nullptr);
    perror(program);
    return 2;
#else
    fprintf(stderr, "page_refused: no seccomp filter for this machine\n");
    return cannot_refuse;
#endif
}
