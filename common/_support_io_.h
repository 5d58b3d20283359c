// Console output that is visible at once.
//
// Every printf, puts and putchar on standard output is followed by a flush,
// so a prompt without a newline is on the screen before the program waits
// for the keyboard.  Reads and file writes are left as they are.
#ifndef SUPPORT_IO__H_
#define SUPPORT_IO__H_

#include <stdio.h>

// A function-like macro does not expand inside its own replacement, so the
// inner names below are the standard functions.
#define printf(...) (printf(__VA_ARGS__), fflush(stdout))
#define puts(a) (puts(a), fflush(stdout))
#define putchar(a) (putchar(a), fflush(stdout))

#if defined(_WIN32) && defined(__GNUC__)
// Windows: the programs print UTF-8, which a console shows as Japanese only
// under its UTF-8 code page (65001).  When standard output or standard
// error is a console, the program switches the console to that code page
// before main starts and puts the old one back when it ends, also when it
// is stopped with Ctrl+C.  A code page changes only how a console shows
// bytes: what reaches a pipe or a file stays byte for byte the same.
//
// The few functions of the Windows kernel in use are declared here as
// <windows.h> declares them, so that its thousands of names stay out of
// the programs.
#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) void* __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) unsigned long __stdcall GetFileType(void* file);
__declspec(dllimport) unsigned int __stdcall GetConsoleOutputCP(void);
__declspec(dllimport) int __stdcall SetConsoleOutputCP(unsigned int code_page);
__declspec(dllimport) int __stdcall SetConsoleCtrlHandler(int(__stdcall* handler)(unsigned long),
                                                          int add);
#ifdef __cplusplus
}
#endif

// The console's own code page while this file has switched it, else 0.
static unsigned int support_io_code_page_ = 0;

static int support_io_is_console_(unsigned long which)
{
    return GetFileType(GetStdHandle(which)) == 2;  // FILE_TYPE_CHAR
}

static void support_io_restore_(void)
{
    if (support_io_code_page_ != 0) {
        SetConsoleOutputCP(support_io_code_page_);
    }
}

static int __stdcall support_io_on_ctrl_(unsigned long event)
{
    (void)event;
    support_io_restore_();
    return 0;  // the usual handling of Ctrl+C goes on: the program ends
}

__attribute__((constructor)) static void support_io_start_(void)
{
    // -11 and -12: standard output and standard error.  A source file of
    // the same program that ran first may have switched already.
    if (support_io_is_console_((unsigned long)-11) || support_io_is_console_((unsigned long)-12)) {
        unsigned int code_page = GetConsoleOutputCP();
        if (code_page != 65001 && SetConsoleOutputCP(65001)) {
            support_io_code_page_ = code_page;
            SetConsoleCtrlHandler(support_io_on_ctrl_, 1);
        }
    }
}

__attribute__((destructor)) static void support_io_end_(void)
{
    support_io_restore_();
}
#endif

#endif
