/*
 * Checks how the default data folder is chosen from the environment and how a folder is created on
 * demand. The fixture copies XDG_DATA_HOME and HOME while it is constructed and writes them back
 * in its destructor, so a test body may change both. One test walks a table of XDG values against
 * a fixed HOME; the other creates nested folders in a temporary folder and then puts a plain file
 * in the way.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// Sets or clears environment variables for one test and puts the old values back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    ~DataFolderTest() override {
        Restore("XDG_DATA_HOME", _savedXdg);
        Restore("HOME", _savedHome);
    }

    // Keeps an unset variable (nullopt) apart from one set to an empty string, because Restore
    // treats the two differently.
    static std::optional<std::string> Save(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::optional<std::string> _savedXdg = Save("XDG_DATA_HOME");
    std::optional<std::string> _savedHome = Save("HOME");
};

TEST_F(DataFolderTest, DefaultFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"absolute xdg", "/xdg/data", "/xdg/data/tenfold"},
        {"xdg with trailing slash", "/xdg/data/", "/xdg/data/tenfold"},
        {"empty xdg", "", "/home/player/.local/share/tenfold"},
        {"relative xdg is ignored", "relative/data", "/home/player/.local/share/tenfold"},
        {"no xdg", std::nullopt, "/home/player/.local/share/tenfold"},
    };
    setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restore doubles as the setter: nullopt unsets the variable and "" sets it to an empty
        // value, and both must fall back to HOME.
        Restore("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataFolder(), c.expected);
    }
}

TEST_F(DataFolderTest, EnsureFolderCreatesNestedFoldersAndRejectsFiles) {
    test::TempDir dir;
    const std::string nested = dir.File("a/b/c");
    std::string error;
    EXPECT_TRUE(EnsureFolder(nested, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(EnsureFolder(nested, &error)) << error;

    const std::string file = dir.File("file");
    test::WriteBytes(file, "x");
    for (const std::string& path : {file, file + "/below"}) {
        SCOPED_TRACE(path);
        error.clear();
        EXPECT_FALSE(EnsureFolder(path, &error));
        // Both paths begin with the file's name, so the cut yields the file itself: even for
        // file/below the message must name what is in the way.
        EXPECT_NE(error.find(path.substr(0, file.size())), std::string::npos) << error;
    }
    EXPECT_FALSE(EnsureFolder("", nullptr));
}

} // namespace
} // namespace engine
