// Forced into every source of the programs (game/, menu/, editor/, intro/)
// and of common/ by the build: they reach the machine only through the kit.
// What they may use is included here first; then every name that leads to
// the OS clock, randomness, files, the console, threads, the environment,
// signals, other processes, the process's own end, SDL or the kit's insides
// is forbidden, so that using it does not compile.
//
// A forbidden NAME is a macro for the poisoned name
// NAME_forbidden_in_programs_see_platform_kit_program_guard_h, so that the
// compiler's error names this file, which a poisoned NAME alone would not.
// Each name is written twice, in VOLTRANE_FORBIDDEN_NAMES (poisoned) and as
// its macro; the test Guard.every_name holds the two lists together. The
// programs use no #undef or #define (the test ProgramIncludes), so none of
// the macros is taken back.
//
// A standard header included after this one that itself uses a forbidden
// name fails inside that header (<fstream>, <thread>, <random>, <chrono>,
// <iostream> do, as they should); a harmless one that fails so belongs in the
// list below (<list> uses "remove", which <cstdio> gives a file meaning;
// <istream> uses "read"). So do <ctime> and <csignal>, which would take back
// the macros of their functions' names.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <forward_list>
#include <functional>
#include <iosfwd>
#include <istream>
#include <list>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit.h"

#define VOLTRANE_FORBIDDEN(name) name##_forbidden_in_programs_see_platform_kit_program_guard_h
#define VOLTRANE_PRAGMA_TEXT(text) _Pragma(#text)
#define VOLTRANE_PRAGMA(text) VOLTRANE_PRAGMA_TEXT(text)
#define VOLTRANE_POISON(name) VOLTRANE_PRAGMA(GCC poison VOLTRANE_FORBIDDEN(name))

// clang-format off
#define VOLTRANE_FORBIDDEN_NAMES(X) \
  X(rand) X(srand) X(rand_r) X(random) X(srandom) X(drand48) X(erand48) X(lrand48) X(nrand48) \
  X(mrand48) X(jrand48) X(srand48) X(getrandom) X(arc4random) X(random_device) X(mt19937) \
  X(mt19937_64) X(minstd_rand) X(minstd_rand0) X(default_random_engine) X(ranlux24) X(ranlux48) \
  X(knuth_b) X(mersenne_twister_engine) X(linear_congruential_engine) \
  X(subtract_with_carry_engine) \
  X(time) X(clock) X(clock_gettime) X(gettimeofday) X(timespec_get) X(ftime) X(system_clock) \
  X(steady_clock) X(high_resolution_clock) X(file_clock) X(utc_clock) X(tai_clock) X(gps_clock) \
  X(sleep) X(usleep) X(nanosleep) X(sleep_for) X(sleep_until) X(this_thread) X(alarm) X(pause) \
  X(thread) X(jthread) X(async) X(pthread_create) \
  X(fopen) X(freopen) X(fdopen) X(tmpfile) X(tmpnam) X(remove) X(rename) X(open) X(openat) \
  X(creat) X(mkstemp) X(fsync) X(opendir) X(filesystem) X(ifstream) X(ofstream) X(fstream) \
  X(filebuf) X(basic_ifstream) X(basic_ofstream) X(basic_fstream) X(basic_filebuf) \
  X(read) X(write) X(pread) X(pwrite) X(close) X(lseek) X(dup) X(dup2) X(dup3) X(pipe) X(pipe2) \
  X(ftruncate) X(truncate) X(unlink) X(unlinkat) X(mkdir) X(mkdirat) X(rmdir) X(chdir) \
  X(fchdir) X(getcwd) X(access) X(faccessat) X(stat) X(fstat) X(lstat) X(symlink) X(link) \
  X(readlink) X(chmod) X(chown) \
  X(printf) X(vprintf) X(dprintf) X(puts) X(fprintf) X(vfprintf) X(fputs) X(fputc) X(putc) \
  X(fwrite) X(fread) X(fgets) X(fgetc) X(getc) X(getchar) X(putchar) X(perror) X(scanf) \
  X(fscanf) X(cout) X(cerr) X(clog) X(cin) \
  X(getenv) X(secure_getenv) X(setenv) X(putenv) X(unsetenv) X(environ) X(system) X(popen) \
  X(fork) X(vfork) X(execl) X(execlp) X(execle) X(execv) X(execvp) X(execve) X(posix_spawn) \
  X(posix_spawnp) X(getpid) X(kill) X(signal) X(sigaction) X(raise) X(setjmp) X(longjmp) \
  X(jmp_buf) X(sigjmp_buf) X(sigsetjmp) X(siglongjmp) X(exit) X(_exit) X(_Exit) X(quick_exit) \
  X(at_quick_exit) X(atexit) X(abort) \
  X(SDL_Init) X(SDL_InitSubSystem) X(SDL_Quit) X(SDL_GetTicks) X(SDL_GetTicks64) \
  X(SDL_GetPerformanceCounter) X(SDL_Delay) X(SDL_PollEvent) X(SDL_WaitEvent) \
  X(SDL_CreateWindow) X(SDL_OpenAudioDevice) X(SDL_RWFromFile) X(SDL_CreateThread) \
  X(SDL_GetKeyboardState) X(SDL_GetMouseState) \
  X(Host) X(KitAccess) X(Machine) X(Draw) X(MutableLayer) X(GetMixer)
// clang-format on
VOLTRANE_FORBIDDEN_NAMES(VOLTRANE_POISON)

// Randomness: the kit's Rnd and RandomizeFromClock.
#define rand VOLTRANE_FORBIDDEN(rand)
#define srand VOLTRANE_FORBIDDEN(srand)
#define rand_r VOLTRANE_FORBIDDEN(rand_r)
#define random VOLTRANE_FORBIDDEN(random)
#define srandom VOLTRANE_FORBIDDEN(srandom)
#define drand48 VOLTRANE_FORBIDDEN(drand48)
#define erand48 VOLTRANE_FORBIDDEN(erand48)
#define lrand48 VOLTRANE_FORBIDDEN(lrand48)
#define nrand48 VOLTRANE_FORBIDDEN(nrand48)
#define mrand48 VOLTRANE_FORBIDDEN(mrand48)
#define jrand48 VOLTRANE_FORBIDDEN(jrand48)
#define srand48 VOLTRANE_FORBIDDEN(srand48)
#define getrandom VOLTRANE_FORBIDDEN(getrandom)
#define arc4random VOLTRANE_FORBIDDEN(arc4random)
#define random_device VOLTRANE_FORBIDDEN(random_device)
#define mt19937 VOLTRANE_FORBIDDEN(mt19937)
#define mt19937_64 VOLTRANE_FORBIDDEN(mt19937_64)
#define minstd_rand VOLTRANE_FORBIDDEN(minstd_rand)
#define minstd_rand0 VOLTRANE_FORBIDDEN(minstd_rand0)
#define default_random_engine VOLTRANE_FORBIDDEN(default_random_engine)
#define ranlux24 VOLTRANE_FORBIDDEN(ranlux24)
#define ranlux48 VOLTRANE_FORBIDDEN(ranlux48)
#define knuth_b VOLTRANE_FORBIDDEN(knuth_b)
#define mersenne_twister_engine VOLTRANE_FORBIDDEN(mersenne_twister_engine)
#define linear_congruential_engine VOLTRANE_FORBIDDEN(linear_congruential_engine)
#define subtract_with_carry_engine VOLTRANE_FORBIDDEN(subtract_with_carry_engine)

// The clock and waits: ClockTime, WaitFrameTick, WaitRetrace, Delay, IdleWait.
#define time VOLTRANE_FORBIDDEN(time)
#define clock VOLTRANE_FORBIDDEN(clock)
#define clock_gettime VOLTRANE_FORBIDDEN(clock_gettime)
#define gettimeofday VOLTRANE_FORBIDDEN(gettimeofday)
#define timespec_get VOLTRANE_FORBIDDEN(timespec_get)
#define ftime VOLTRANE_FORBIDDEN(ftime)
#define system_clock VOLTRANE_FORBIDDEN(system_clock)
#define steady_clock VOLTRANE_FORBIDDEN(steady_clock)
#define high_resolution_clock VOLTRANE_FORBIDDEN(high_resolution_clock)
#define file_clock VOLTRANE_FORBIDDEN(file_clock)
#define utc_clock VOLTRANE_FORBIDDEN(utc_clock)
#define tai_clock VOLTRANE_FORBIDDEN(tai_clock)
#define gps_clock VOLTRANE_FORBIDDEN(gps_clock)
#define sleep VOLTRANE_FORBIDDEN(sleep)
#define usleep VOLTRANE_FORBIDDEN(usleep)
#define nanosleep VOLTRANE_FORBIDDEN(nanosleep)
#define sleep_for VOLTRANE_FORBIDDEN(sleep_for)
#define sleep_until VOLTRANE_FORBIDDEN(sleep_until)
#define this_thread VOLTRANE_FORBIDDEN(this_thread)
#define alarm VOLTRANE_FORBIDDEN(alarm)
#define pause VOLTRANE_FORBIDDEN(pause)

// Threads: the program is one thread of the kit's.
#define thread VOLTRANE_FORBIDDEN(thread)
#define jthread VOLTRANE_FORBIDDEN(jthread)
#define async VOLTRANE_FORBIDDEN(async)
#define pthread_create VOLTRANE_FORBIDDEN(pthread_create)

// Files: ReadFile, WriteFileAtomic and the loaders, on the game's folders.
#define fopen VOLTRANE_FORBIDDEN(fopen)
#define freopen VOLTRANE_FORBIDDEN(freopen)
#define fdopen VOLTRANE_FORBIDDEN(fdopen)
#define tmpfile VOLTRANE_FORBIDDEN(tmpfile)
#define tmpnam VOLTRANE_FORBIDDEN(tmpnam)
#define remove VOLTRANE_FORBIDDEN(remove)
#define rename VOLTRANE_FORBIDDEN(rename)
#define open VOLTRANE_FORBIDDEN(open)
#define openat VOLTRANE_FORBIDDEN(openat)
#define creat VOLTRANE_FORBIDDEN(creat)
#define mkstemp VOLTRANE_FORBIDDEN(mkstemp)
#define fsync VOLTRANE_FORBIDDEN(fsync)
#define opendir VOLTRANE_FORBIDDEN(opendir)
#define filesystem VOLTRANE_FORBIDDEN(filesystem)
#define ifstream VOLTRANE_FORBIDDEN(ifstream)
#define ofstream VOLTRANE_FORBIDDEN(ofstream)
#define fstream VOLTRANE_FORBIDDEN(fstream)
#define filebuf VOLTRANE_FORBIDDEN(filebuf)
#define basic_ifstream VOLTRANE_FORBIDDEN(basic_ifstream)
#define basic_ofstream VOLTRANE_FORBIDDEN(basic_ofstream)
#define basic_fstream VOLTRANE_FORBIDDEN(basic_fstream)
#define basic_filebuf VOLTRANE_FORBIDDEN(basic_filebuf)
#define read VOLTRANE_FORBIDDEN(read)
#define write VOLTRANE_FORBIDDEN(write)
#define pread VOLTRANE_FORBIDDEN(pread)
#define pwrite VOLTRANE_FORBIDDEN(pwrite)
#define close VOLTRANE_FORBIDDEN(close)
#define lseek VOLTRANE_FORBIDDEN(lseek)
#define dup VOLTRANE_FORBIDDEN(dup)
#define dup2 VOLTRANE_FORBIDDEN(dup2)
#define dup3 VOLTRANE_FORBIDDEN(dup3)
#define pipe VOLTRANE_FORBIDDEN(pipe)
#define pipe2 VOLTRANE_FORBIDDEN(pipe2)
#define ftruncate VOLTRANE_FORBIDDEN(ftruncate)
#define truncate VOLTRANE_FORBIDDEN(truncate)
#define unlink VOLTRANE_FORBIDDEN(unlink)
#define unlinkat VOLTRANE_FORBIDDEN(unlinkat)
#define mkdir VOLTRANE_FORBIDDEN(mkdir)
#define mkdirat VOLTRANE_FORBIDDEN(mkdirat)
#define rmdir VOLTRANE_FORBIDDEN(rmdir)
#define chdir VOLTRANE_FORBIDDEN(chdir)
#define fchdir VOLTRANE_FORBIDDEN(fchdir)
#define getcwd VOLTRANE_FORBIDDEN(getcwd)
#define access VOLTRANE_FORBIDDEN(access)
#define faccessat VOLTRANE_FORBIDDEN(faccessat)
#define stat VOLTRANE_FORBIDDEN(stat)
#define fstat VOLTRANE_FORBIDDEN(fstat)
#define lstat VOLTRANE_FORBIDDEN(lstat)
#define symlink VOLTRANE_FORBIDDEN(symlink)
#define link VOLTRANE_FORBIDDEN(link)
#define readlink VOLTRANE_FORBIDDEN(readlink)
#define chmod VOLTRANE_FORBIDDEN(chmod)
#define chown VOLTRANE_FORBIDDEN(chown)

// The console: TextPrint and the fatal messages.
#define printf VOLTRANE_FORBIDDEN(printf)
#define vprintf VOLTRANE_FORBIDDEN(vprintf)
#define dprintf VOLTRANE_FORBIDDEN(dprintf)
#define puts VOLTRANE_FORBIDDEN(puts)
#define fprintf VOLTRANE_FORBIDDEN(fprintf)
#define vfprintf VOLTRANE_FORBIDDEN(vfprintf)
#define fputs VOLTRANE_FORBIDDEN(fputs)
#define fputc VOLTRANE_FORBIDDEN(fputc)
#define putc VOLTRANE_FORBIDDEN(putc)
#define fwrite VOLTRANE_FORBIDDEN(fwrite)
#define fread VOLTRANE_FORBIDDEN(fread)
#define fgets VOLTRANE_FORBIDDEN(fgets)
#define fgetc VOLTRANE_FORBIDDEN(fgetc)
#define getc VOLTRANE_FORBIDDEN(getc)
#define getchar VOLTRANE_FORBIDDEN(getchar)
#define putchar VOLTRANE_FORBIDDEN(putchar)
#define perror VOLTRANE_FORBIDDEN(perror)
#define scanf VOLTRANE_FORBIDDEN(scanf)
#define fscanf VOLTRANE_FORBIDDEN(fscanf)
#define cout VOLTRANE_FORBIDDEN(cout)
#define cerr VOLTRANE_FORBIDDEN(cerr)
#define clog VOLTRANE_FORBIDDEN(clog)
#define cin VOLTRANE_FORBIDDEN(cin)

// The environment: the hosts read their settings.
#define getenv VOLTRANE_FORBIDDEN(getenv)
#define secure_getenv VOLTRANE_FORBIDDEN(secure_getenv)
#define setenv VOLTRANE_FORBIDDEN(setenv)
#define putenv VOLTRANE_FORBIDDEN(putenv)
#define unsetenv VOLTRANE_FORBIDDEN(unsetenv)
#define environ VOLTRANE_FORBIDDEN(environ)

// Other processes, signals and the end of this one: StartProgram,
// EndProgram and the fatal ends, which the launcher turns into a hand-over
// or an exit status.
#define system VOLTRANE_FORBIDDEN(system)
#define popen VOLTRANE_FORBIDDEN(popen)
#define fork VOLTRANE_FORBIDDEN(fork)
#define vfork VOLTRANE_FORBIDDEN(vfork)
#define execl VOLTRANE_FORBIDDEN(execl)
#define execlp VOLTRANE_FORBIDDEN(execlp)
#define execle VOLTRANE_FORBIDDEN(execle)
#define execv VOLTRANE_FORBIDDEN(execv)
#define execvp VOLTRANE_FORBIDDEN(execvp)
#define execve VOLTRANE_FORBIDDEN(execve)
#define posix_spawn VOLTRANE_FORBIDDEN(posix_spawn)
#define posix_spawnp VOLTRANE_FORBIDDEN(posix_spawnp)
#define getpid VOLTRANE_FORBIDDEN(getpid)
#define kill VOLTRANE_FORBIDDEN(kill)
#define signal VOLTRANE_FORBIDDEN(signal)
#define sigaction VOLTRANE_FORBIDDEN(sigaction)
#define raise VOLTRANE_FORBIDDEN(raise)
#define setjmp VOLTRANE_FORBIDDEN(setjmp)
#define longjmp VOLTRANE_FORBIDDEN(longjmp)
#define jmp_buf VOLTRANE_FORBIDDEN(jmp_buf)
#define sigjmp_buf VOLTRANE_FORBIDDEN(sigjmp_buf)
#define sigsetjmp VOLTRANE_FORBIDDEN(sigsetjmp)
#define siglongjmp VOLTRANE_FORBIDDEN(siglongjmp)
#define exit VOLTRANE_FORBIDDEN(exit)
#define _exit VOLTRANE_FORBIDDEN(_exit)
#define _Exit VOLTRANE_FORBIDDEN(_Exit)
#define quick_exit VOLTRANE_FORBIDDEN(quick_exit)
#define at_quick_exit VOLTRANE_FORBIDDEN(at_quick_exit)
#define atexit VOLTRANE_FORBIDDEN(atexit)
#define abort VOLTRANE_FORBIDDEN(abort)

// SDL belongs to the window host alone; its header declares these.
#define SDL_Init VOLTRANE_FORBIDDEN(SDL_Init)
#define SDL_InitSubSystem VOLTRANE_FORBIDDEN(SDL_InitSubSystem)
#define SDL_Quit VOLTRANE_FORBIDDEN(SDL_Quit)
#define SDL_GetTicks VOLTRANE_FORBIDDEN(SDL_GetTicks)
#define SDL_GetTicks64 VOLTRANE_FORBIDDEN(SDL_GetTicks64)
#define SDL_GetPerformanceCounter VOLTRANE_FORBIDDEN(SDL_GetPerformanceCounter)
#define SDL_Delay VOLTRANE_FORBIDDEN(SDL_Delay)
#define SDL_PollEvent VOLTRANE_FORBIDDEN(SDL_PollEvent)
#define SDL_WaitEvent VOLTRANE_FORBIDDEN(SDL_WaitEvent)
#define SDL_CreateWindow VOLTRANE_FORBIDDEN(SDL_CreateWindow)
#define SDL_OpenAudioDevice VOLTRANE_FORBIDDEN(SDL_OpenAudioDevice)
#define SDL_RWFromFile VOLTRANE_FORBIDDEN(SDL_RWFromFile)
#define SDL_CreateThread VOLTRANE_FORBIDDEN(SDL_CreateThread)
#define SDL_GetKeyboardState VOLTRANE_FORBIDDEN(SDL_GetKeyboardState)
#define SDL_GetMouseState VOLTRANE_FORBIDDEN(SDL_GetMouseState)

// The kit's insides: the host behind it (platform/host/host.h) and its state,
// which only the launcher, the tests and the tools reach, through KitAccess
// (platform/kit/kit_access.h).
#define Host VOLTRANE_FORBIDDEN(Host)
#define KitAccess VOLTRANE_FORBIDDEN(KitAccess)
#define Machine VOLTRANE_FORBIDDEN(Machine)
#define Draw VOLTRANE_FORBIDDEN(Draw)
#define MutableLayer VOLTRANE_FORBIDDEN(MutableLayer)
#define GetMixer VOLTRANE_FORBIDDEN(GetMixer)
