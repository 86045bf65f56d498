// scripts/install-deps installs what one use of the tree needs and nothing
// more, and tells a user who cannot install what to run; the game configures
// without the tests' libraries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;

const char* const kGamePackages =
    "build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libx11-dev libxcb-shm0-dev";

// A copy of the script in a tree of its own, run with a PATH of stand-ins
// only: id, and dpkg-query, apt-get, sudo and npm, which log their arguments.
class InstallDeps : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("voltrane_install_deps_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "tree/scripts");
    fs::create_directories(root / "tree/tests/web");
    fs::create_directories(root / "bin");
    fs::copy_file(fs::path(std::getenv("VOLTRANE_SOURCE_DIR")) / "scripts/install-deps",
                  root / "tree/scripts/install-deps");
    for (const char* tool : {"awk", "dirname", "env"})
      fs::create_symlink(fs::path("/usr/bin") / tool, root / "bin" / tool);
    std::ofstream(root / "bin/id") << "#!/bin/sh\necho \"$FAKE_UID\"\n";
    fs::permissions(root / "bin/id", fs::perms::owner_all);
    // Reports every package asked for as installed but those in FAKE_MISSING,
    // which it does not know, as dpkg-query does.
    Tool("dpkg-query",
         "shift 2\n"
         "for p; do case \" $FAKE_MISSING \" in\n"
         "  *\" $p \"*) echo \"dpkg-query: no packages found matching $p\" >&2 ;;\n"
         "  *) echo \"$p install ok installed\" ;;\n"
         "esac; done");
    Tool("apt-get", "");
    Tool("npm", "");
  }
  void TearDown() override { fs::remove_all(root); }

  // A stand-in that logs "name arguments" to calls.txt, then runs body.
  void Tool(const std::string& name, const std::string& body) {
    const fs::path file = root / "bin" / name;
    std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"" << name << " $*\" >> "
                        << (root / "calls.txt") << "\n"
                        << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
  }

  program_run::Result Run(const std::string& what, const std::string& uid,
                          const std::string& missing) {
    std::vector<std::string> argv = {"/bin/sh", (root / "tree/scripts/install-deps").string()};
    if (!what.empty()) argv.push_back(what);
    return program_run::Execute(argv,
                                {"PATH=" + (root / "bin").string(), "FAKE_UID=" + uid,
                                 "FAKE_MISSING=" + missing,
                                 // npm, were it asked, would find no registry.
                                 "npm_config_registry=http://127.0.0.1:9/"},
                                root, root);
  }

  // The stand-ins' calls, one a line.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    std::ifstream in(root / "calls.txt");
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    return calls;
  }

  fs::path root;
};

TEST_F(InstallDeps, TheGameAsksForItsBuildOnlyAndNeverForNpm) {
  for (const char* uid : {"0", "1000"}) {
    const program_run::Result run = Run("game", uid, "");
    EXPECT_EQ(run.status, 0) << uid << ": " << run.err;
    EXPECT_EQ(run.out + run.err, "") << uid;
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           std::string("dpkg-query -W -f=${Package} ${Status}\\n ") +
                           kGamePackages}))
        << uid;
    fs::remove(root / "calls.txt");
  }
  // With no npm on the path at all, the game's needs are still met.
  fs::remove(root / "bin/npm");
  EXPECT_EQ(Run("game", "0", "").status, 0);
}

TEST_F(InstallDeps, WithoutRootOrSudoItNamesTheLineToRunAndExits2) {
  const program_run::Result run = Run("game", "1000", "libsdl2-dev libx11-dev");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "install-deps: these packages are missing: libsdl2-dev libx11-dev\n"
            "Install them as root, then run this again:\n"
            "  apt-get install libsdl2-dev libx11-dev\n");
  EXPECT_EQ(Calls().size(), 1u) << "nothing but the query";
}

TEST_F(InstallDeps, InstallsWhatIsMissingAsRootOrThroughSudo) {
  Tool("sudo", "exec \"$@\"");
  const std::string update = "apt-get -o DPkg::Lock::Timeout=600 update -qq";
  const std::string install =
      "apt-get -o DPkg::Lock::Timeout=600 install -y -qq cmake libpng-dev";
  const struct {
    const char* uid;
    std::vector<std::string> after;  // the calls after the query
  } cases[] = {
      {"0", {update, install}},
      {"1000",
       {"sudo " + update, update, "sudo env DEBIAN_FRONTEND=noninteractive " + install,
        install}},
  };
  for (const auto& c : cases) {
    const program_run::Result run = Run("game", c.uid, "cmake libpng-dev");
    EXPECT_EQ(run.status, 0) << c.uid << ": " << run.err;
    EXPECT_EQ(run.out, "Installing: cmake libpng-dev\n") << c.uid;
    std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.after) << c.uid;
    fs::remove(root / "calls.txt");
  }
}

TEST_F(InstallDeps, TheTestsAskForEverythingAndTheBrowserTestsPackage) {
  const program_run::Result run = Run("", "0", "");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  for (const char* package : {"libsdl2-dev", "libgtest-dev", "emscripten", "chromium", "clang"})
    EXPECT_NE(calls[0].find(std::string(" ") + package), std::string::npos) << package;
  EXPECT_EQ(calls[1], "npm ci --prefix " + (root / "tree/scripts/../tests/web").string() +
                          " --no-audit --no-fund --loglevel=error");
}

TEST_F(InstallDeps, AnUnknownUseIsRefused) {
  const program_run::Result run = Run("everything", "0", "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "usage: scripts/install-deps [game|web|deb|tests]\n");
  EXPECT_TRUE(Calls().empty());
}

// ./play configures the default build: without GoogleTest (or the
// benchmark library) that still makes the game's targets, and no tests.
TEST(GameBuild, ConfiguresWithoutGoogleTest) {
  const fs::path build =
      fs::temp_directory_path() / ("voltrane_no_gtest_" + std::to_string(::getpid()));
  fs::remove_all(build);
  fs::create_directories(build);
  const program_run::Result configure = program_run::Execute(
      {std::getenv("VOLTRANE_CMAKE"), "-S", std::getenv("VOLTRANE_SOURCE_DIR"), "-B",
       build.string(), "-G", "Ninja", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
       "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"},
      program_run::Environment({}), build, build);
  EXPECT_EQ(configure.status, 0) << configure.out << configure.err;
  const std::string ninja = program_run::ReadText(build / "build.ninja");
  EXPECT_NE(ninja.find("build game_folder:"), std::string::npos);
  EXPECT_EQ(ninja.find("install_tests"), std::string::npos);
  fs::remove_all(build);
}

}  // namespace
