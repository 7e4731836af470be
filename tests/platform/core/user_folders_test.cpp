/*
 * Changes HOME and the XDG variables and checks which folders UserFolders answers with. An
 * absolute XDG path wins, then a path under HOME, then the account's home folder; an app folder,
 * while set, replaces them. The variables belong to the whole process, so each test changes them
 * through an Environment object that undoes its changes at the end of its scope.
 */
#include "platform/core/user_folders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace mm {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for the life of the test and puts the old values back.
class Environment {
 public:
  // The old value is saved on the first change only, so setting a name twice still restores what
  // was there before the test. It is copied into a string because setenv may invalidate what
  // getenv returned. An empty optional means the variable was unset; a null value unsets it.
  void Set(const char* name, const char* value) {
    if (!saved_.contains(name)) saved_[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~Environment() {
    // A variable that was unset is unset again, not left as an empty string.
    for (auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserFoldersTest, XdgFoldersWhenAbsoluteElseUnderTheHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* data;
    const char* config;
    const char* state;
  } cases[] = {
      {"/x", "/home/p", "/x/marksman", "/x/marksman", "/x/marksman"},
      {"relative/dir", "/home/p", "/home/p/.local/share/marksman", "/home/p/.config/marksman",
       "/home/p/.local/state/marksman"},
      {nullptr, "/home/p", "/home/p/.local/share/marksman", "/home/p/.config/marksman", "/home/p/.local/state/marksman"},
  };
  for (const Case& c : cases) {
    // Made anew in each round, so every case starts from the variables the process came with.
    Environment env;
    for (const char* kind : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) env.Set(kind, c.xdg);
    env.Set("HOME", c.home);
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "-") + " " + c.home);
    EXPECT_EQ(UserFolders::Data(), fs::path(c.data));
    EXPECT_EQ(UserFolders::Config(), fs::path(c.config));
    EXPECT_EQ(UserFolders::State(), fs::path(c.state));
  }
}

// A phone gives the app one folder of its own; the desktop's XDG folders come back when it is let go.
TEST(UserFoldersTest, AnAppFolderHoldsEverythingUntilLetGo) {
  Environment env;
  env.Set("HOME", "/home/p");
  for (const char* kind : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) env.Set(kind, nullptr);
  UserFolders::UseAppFolder("/data/user/0/app/files");
  for (const fs::path& folder : {UserFolders::Data(), UserFolders::Config(), UserFolders::State()})
    EXPECT_EQ(folder, fs::path("/data/user/0/app/files"));
  // The app folder is set on the class and outlives this test, so it must be let go here or later
  // tests would still get it.
  UserFolders::UseAppFolder({});
  EXPECT_EQ(UserFolders::Data(), fs::path("/home/p/.local/share/marksman"));
  EXPECT_EQ(UserFolders::State(), fs::path("/home/p/.local/state/marksman"));
}

TEST(UserFoldersTest, WithoutHomeTheAccountsHomeFolderServes) {
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  // Unset, empty and relative: in each case HOME gives no usable folder, and the password entry's
  // takes its place.
  for (const char* home : {static_cast<const char*>(nullptr), "", "not/absolute"}) {
    Environment env;
    env.Set("HOME", home);
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserFolders::Data(), fs::path(account->pw_dir) / ".local/share/marksman") << (home ? home : "unset");
  }
}

}  // namespace
}  // namespace mm
