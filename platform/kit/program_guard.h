// Forced into every source of the programs (game/, menu/, editor/, intro/)
// and of common/ by the build: they reach the machine only through the kit.
// What they may use is included here first; then every name that leads to
// the OS clock, randomness, files, the console, threads, the environment,
// other processes or SDL is poisoned, so that using it does not compile.
//
// A standard header included after this one that itself uses a poisoned
// name fails inside that header (<fstream>, <thread>, <random>, <chrono>,
// <iostream> do, as they should); a harmless one that fails so belongs in the
// list below (<list> uses "remove", which <cstdio> gives a file meaning).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <forward_list>
#include <functional>
#include <iosfwd>
#include <list>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit.h"

// Randomness: the kit's Rnd and RandomizeFromClock.
#pragma GCC poison rand srand rand_r random srandom drand48 erand48 lrand48 nrand48 mrand48
#pragma GCC poison jrand48 srand48 getrandom arc4random random_device mt19937 mt19937_64
#pragma GCC poison minstd_rand minstd_rand0 default_random_engine ranlux24 ranlux48 knuth_b
#pragma GCC poison mersenne_twister_engine linear_congruential_engine subtract_with_carry_engine

// The clock and waits: ClockTime, WaitFrameTick, WaitRetrace, Delay, IdleWait.
#pragma GCC poison time clock clock_gettime gettimeofday timespec_get ftime
#pragma GCC poison system_clock steady_clock high_resolution_clock file_clock utc_clock
#pragma GCC poison tai_clock gps_clock sleep usleep nanosleep sleep_for sleep_until this_thread

// Threads: the program is one thread of the kit's.
#pragma GCC poison thread jthread async pthread_create

// Files and the console: ReadFile, WriteFileAtomic, the loaders, TextPrint.
#pragma GCC poison fopen freopen fdopen tmpfile tmpnam remove rename open openat creat
#pragma GCC poison mkstemp fsync opendir filesystem ifstream ofstream fstream filebuf
#pragma GCC poison basic_ifstream basic_ofstream basic_fstream basic_filebuf
#pragma GCC poison printf puts fprintf fputs fputc fwrite fread fgets fgetc getchar putchar
#pragma GCC poison scanf fscanf cout cerr clog cin

// The environment and other processes.
#pragma GCC poison getenv secure_getenv setenv putenv unsetenv environ system popen
#pragma GCC poison fork vfork execl execlp execle execv execvp execve posix_spawn posix_spawnp

// SDL belongs to the window host alone; its header declares these.
#pragma GCC poison SDL_Init SDL_InitSubSystem SDL_Quit SDL_GetTicks SDL_GetTicks64
#pragma GCC poison SDL_GetPerformanceCounter SDL_Delay SDL_PollEvent SDL_WaitEvent
#pragma GCC poison SDL_CreateWindow SDL_OpenAudioDevice SDL_RWFromFile SDL_CreateThread
#pragma GCC poison SDL_GetKeyboardState SDL_GetMouseState
