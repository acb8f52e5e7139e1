/*
 * Checks where locateContent finds the game's data, using real folders under a temporary prefix.
 * Each test creates just the folders it needs through make, whose returned path is compared with
 * the answer as exact text. The cases cover the search order, a folder given explicitly and the
 * error when nothing is found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/ContentLocation.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as a build tree or an installed one.
class ContentLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders; the
    // removal below clears what an earlier process with the same id may have left.
    _root = fs::temp_directory_path() / ("bb_content_location_" + std::to_string(::getpid()));
    fs::remove_all(_root);
    fs::create_directories(_root / "bin");
  }
  void TearDown() override { fs::remove_all(_root); }
  std::string make(const fs::path& relative) {
    fs::create_directories(_root / relative);
    return (_root / relative).string();
  }
  // Ends in a slash, while the games test passes its folder without one, so both forms are
  // covered.
  std::string bin() const { return (_root / "bin").string() + "/"; }

  fs::path _root;
};

TEST_F(ContentLocationTest, PrefersTheFolderBesideTheProgramThenTheSharedOne) {
  const std::string shared = make("share/brickbreaker");
  EXPECT_EQ(locateContent(bin(), "").folder, shared);
  // The shared folder stays in place, so this second answer proves order and not mere presence.
  const std::string beside = make("bin/content");
  EXPECT_EQ(locateContent(bin(), "").folder, beside);
}

TEST_F(ContentLocationTest, AGamesFolderFindsTheSameSharedData) {
  const std::string shared = make("share/brickbreaker");
  make("games");
  EXPECT_EQ(locateContent((_root / "games").string(), "").folder, shared);
}

TEST_F(ContentLocationTest, AnExplicitFolderIsUsedAloneAndMustExist) {
  // A folder the normal search would find, so the checks below show that an explicit one wins and
  // that a missing one brings no fallback.
  make("bin/content");
  const std::string mine = make("mine");
  EXPECT_EQ(locateContent(bin(), mine).folder, mine);

  const ContentLocation missing = locateContent(bin(), (_root / "nowhere").string());
  EXPECT_TRUE(missing.folder.empty());
  EXPECT_NE(missing.error.find("nowhere"), std::string::npos) << missing.error;
  EXPECT_NE(missing.error.find("--content"), std::string::npos) << missing.error;
}

TEST_F(ContentLocationTest, TheErrorNamesEveryPlaceLooked) {
  const ContentLocation none = locateContent(bin(), "");
  EXPECT_TRUE(none.folder.empty());
  // Taken from the candidate list itself, so a place added to the search must also appear in the
  // message.
  for (const std::string& place : contentCandidates(bin())) {
    EXPECT_NE(none.error.find(place), std::string::npos) << none.error;
  }
  EXPECT_NE(none.error.find((_root / "share" / "brickbreaker").string()), std::string::npos) << none.error;
  EXPECT_NE(none.error.find("--content"), std::string::npos) << none.error;
}

}  // namespace
}  // namespace bb
