/*
 * Runs CacheResource against real files in a temporary folder, in both of its modes: one text file
 * per key, or a single compressed database. In per-key mode Save writes the file at once; in
 * one-file mode it changes the in-memory list _data, and SaveDB and LoadDB carry that list to and
 * from db.data. _data, saveInOne, uuid and cacheTime are static and shared by the tests, so cases
 * clear or set them before checking what came from disk. StartIn picks the mode and, for the
 * database, loads it. Helpers further down build payloads that decompress but do not parse as a
 * database.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <set>

#include "game/save/ByteStream.h"
#include "game/save/CacheResource.h"
#include "game/save/SerializeUtils.h"
#include "tests/game/save/SaveTestFixture.h"

namespace {

using mc::CacheResource;
using save_test::FilesIn;
using save_test::ReadFile;
using save_test::WriteFile;
using Bytes = std::vector<std::uint8_t>;

// The name is one character but three bytes in UTF-8, so code that counted characters instead of
// bytes would spoil the value.
const std::string kValue = "{\"Level\":3,\"PlayerName\":\"我\"}";

class SaveCacheResource : public save_test::SaveFixture {
 protected:
  std::filesystem::path Db() const { return CacheDir() / "db.data"; }
  std::filesystem::path KeyFile() const { return CacheDir() / "SaveData.txt"; }
  // A database file written by the real writer, holding the given keys.
  Bytes DatabaseWith(std::vector<std::pair<std::string, std::string>> keys) {
    // The static store doubles as the writer's input: the given keys replace it, are saved, and
    // are then cleared, so a later Load has to find its value on disk. Entries stored before the
    // call are lost. Callers create the cache folder or call StartIn first.
    CacheResource::_data = std::move(keys);
    EXPECT_TRUE(CacheResource::SaveDB(1715956200));
    CacheResource::_data.clear();
    return ReadFile(Db());
  }
};

TEST_F(SaveCacheResource, PerKeyFileHasByteOrderMarkAndReadsBack) {
  StartIn(false);
  // A missing key reads as an empty string in this mode, while one-file mode gives nullopt for it.
  EXPECT_EQ("", CacheResource::Load("SaveData"));  // fresh installation
  ASSERT_TRUE(CacheResource::Save("SaveData", kValue));

  Bytes expected{0xEF, 0xBB, 0xBF};
  expected.insert(expected.end(), kValue.begin(), kValue.end());
  EXPECT_EQ(expected, ReadFile(KeyFile()));
  EXPECT_EQ(kValue, CacheResource::Load("SaveData"));
  EXPECT_TRUE(CacheResource::_data.empty());
  EXPECT_TRUE(logs.Contains(eng::LogLevel::Info, "path"));

  WriteFile(KeyFile(), std::string("no mark"));  // a file written without the mark
  EXPECT_EQ("no mark", CacheResource::Load("SaveData"));
}

TEST_F(SaveCacheResource, OneFileModeWritesOnlyOnSaveDBAndReadsBack) {
  StartIn(true);
  EXPECT_EQ(std::nullopt, CacheResource::Load("SaveData"));
  // Save touches memory alone in this mode, as the missing db.data below shows. Saving the same
  // key again keeps its place, so the list reads SaveData, Other.
  CacheResource::Save("SaveData", "old");
  CacheResource::Save("SaveData", kValue);  // replaces, keeps one entry
  CacheResource::Save("Other", "2");
  EXPECT_FALSE(std::filesystem::exists(Db()));
  ASSERT_TRUE(CacheResource::SaveDB(1715956200));

  // Without this the checks below could pass on entries still in memory, whatever LoadDB did.
  CacheResource::_data.clear();
  ASSERT_TRUE(CacheResource::LoadDB());
  const std::vector<std::pair<std::string, std::string>> expected{{"SaveData", kValue}, {"Other", "2"}};
  EXPECT_EQ(expected, CacheResource::_data);
  EXPECT_EQ(1715956200, CacheResource::cacheTime);
  EXPECT_EQ("desktop", CacheResource::uuid);
  EXPECT_EQ(kValue, CacheResource::Load("SaveData"));
}

TEST_F(SaveCacheResource, PayloadLayoutAndRandomTrailer) {
  StartIn(true);
  CacheResource::SetDeviceIdentifier("dev-1");
  std::set<std::size_t> sizes;
  // The trailer may have 96 different lengths, 32 to 127, so forty saves of one size would all but
  // prove that the length is fixed.
  for (int i = 0; i < 40; ++i) {
    const Bytes file = DatabaseWith({{"SaveData", "x"}});
    const auto payload = CacheResource::Unzip(file);
    ASSERT_TRUE(payload);
    mc::ByteStream s(*payload);
    EXPECT_EQ("dev-1", mc::SerializeUtils::ReadString(s));
    EXPECT_EQ(1715956200, mc::SerializeUtils::ReadLong(s));
    EXPECT_EQ(1, mc::SerializeUtils::ReadShort(s));
    EXPECT_EQ("SaveData", mc::SerializeUtils::ReadString(s));
    EXPECT_EQ("x", mc::SerializeUtils::ReadString(s));
    const int trailer = mc::SerializeUtils::ReadInt(s);
    EXPECT_GE(trailer, 32);
    EXPECT_LE(trailer, 127);
    // The length has to account for the rest of the payload exactly; a file with 41 bytes after a
    // length of 40 is refused below.
    EXPECT_EQ(static_cast<std::size_t>(trailer), s.Remaining());
    sizes.insert(payload->size());
  }
  EXPECT_GT(sizes.size(), 1u);  // the trailer makes saves of the same data differ
  // The identifier is static, and OneFileModeWritesOnlyOnSaveDBAndReadsBack expects desktop, so it
  // is put back for tests that run later in the process.
  CacheResource::SetDeviceIdentifier("desktop");
}

TEST_F(SaveCacheResource, MissingOrEmptyDatabaseLeavesTheStoreAsItIs) {
  StartIn(true);
  CacheResource::Save("SaveData", kValue);
  // A missing file is a normal start: LoadDB succeeds, logs nothing and keeps the entry just
  // saved.
  EXPECT_TRUE(CacheResource::LoadDB());
  EXPECT_TRUE(logs.Lines().empty());

  // No save leaves an empty file behind, so one is set aside and said, though it holds nothing.
  WriteFile(Db(), Bytes{});
  // An empty file also counts as success, with a warning and the store kept, whereas a damaged one
  // makes LoadDB return false and is logged as an error.
  EXPECT_TRUE(CacheResource::LoadDB());
  EXPECT_EQ(kValue, CacheResource::Load("SaveData"));
  const std::string kept = "db.data.corrupt-20240517-143000";
  EXPECT_EQ(std::vector<std::string>{kept}, FilesIn(CacheDir()));
  ASSERT_FALSE(logs.Lines().empty());
  EXPECT_EQ(eng::LogLevel::Warning, logs.Lines().back().level);
  EXPECT_NE(std::string::npos, logs.Lines().back().text.find(kept));
}

TEST_F(SaveCacheResource, StartingInOneFileModeLoadsTheDatabaseBeforeAnyoneReadsIt) {
  std::filesystem::create_directories(CacheDir());
  const Bytes file = DatabaseWith({{"SaveData", kValue}});
  CacheResource::_data.clear();
  StartIn(true);
  EXPECT_EQ(kValue, CacheResource::Load("SaveData"));
}

TEST_F(SaveCacheResource, StaleTemporaryFileDoesNotBreakLoadingOrSaving) {
  std::filesystem::create_directories(CacheDir());
  DatabaseWith({{"SaveData", kValue}});
  WriteFile(CacheDir() / "db.data.tmp", std::string("half a save"));
  WriteFile(CacheDir() / "SaveData.txt.tmp", std::string("half"));
  StartIn(true);
  EXPECT_EQ(kValue, CacheResource::Load("SaveData"));
  // SaveDB clears the temporary file of its own target alone; SaveData.txt.tmp stays until that
  // key is saved below.
  ASSERT_TRUE(CacheResource::SaveDB(1));
  EXPECT_EQ((std::vector<std::string>{"SaveData.txt.tmp", "db.data"}), FilesIn(CacheDir()));

  CacheResource::saveInOne = false;
  ASSERT_TRUE(CacheResource::Save("SaveData", "new"));
  // The in-memory store still holds the old value, so getting new shows that Load follows the flag
  // and reads the file.
  EXPECT_EQ("new", CacheResource::Load("SaveData"));
  EXPECT_EQ((std::vector<std::string>{"SaveData.txt", "db.data"}), FilesIn(CacheDir()));
}

// Files may grow to a few bytes only while one lives, so any write past that fails (EFBIG) the
// way a full disk does; root ignores permissions, but not this.
class FileSizeLimit {
 public:
  // Ignores SIGXFSZ before lowering the limit, because the signal's default action ends the
  // process; once ignored, the write returns an error instead. The limit covers the whole process,
  // so keep the object's scope small.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Lowers the soft limit alone. An unprivileged process cannot raise a hard limit again, so
    // lowering that one would make the destructor's restore fail.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back first, so at no moment is it still low while the signal can end the
    // process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SaveCacheResource, FailedWriteKeepsThePreviousFile) {
  for (bool oneFile : {true, false}) {
    SCOPED_TRACE(oneFile ? "one file" : "per key");
    // Clears the first round's db.data, which would otherwise show up in the second round's file
    // list.
    std::filesystem::remove_all(CacheDir());
    StartIn(oneFile);
    CacheResource::_data.clear();
    CacheResource::Save("SaveData", "earned");
    if (oneFile) {
      ASSERT_TRUE(CacheResource::SaveDB(1));
    }
    const std::filesystem::path target = oneFile ? Db() : KeyFile();
    const Bytes before = ReadFile(target);

    logs.Clear();
    bool ok = true;
    {
      // Four bytes are too few even for the short per-key file: three for the mark and four for
      // the text make seven. The scope ends before the checks, so the test's own output is not
      // limited as well.
      FileSizeLimit full(4);
      ok = CacheResource::Save("SaveData", "lost") && (!oneFile || CacheResource::SaveDB(2));
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(before, ReadFile(target));
    EXPECT_EQ(std::vector<std::string>{target.filename().string()}, FilesIn(CacheDir())) << "no temporary file left";
    ASSERT_FALSE(logs.Lines().empty());
    EXPECT_EQ(eng::LogLevel::Error, logs.Lines().back().level);
  }
}

// Whatever stands at the temporary name (left by a killed save, or planted) is cleared and the
// save goes through; a link is never written through.
TEST_F(SaveCacheResource, AnythingAtTheTemporaryNameIsClearedNotWrittenThrough) {
  // Both stand outside the cache folder as link targets; a save that followed a link would change
  // the file or leave something in the folder.
  const std::filesystem::path outside = tmp.Path() / "outside.txt";
  const std::filesystem::path outsideDir = tmp.Path() / "outside-dir";
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> plant;
  } cases[] = {
      {"stale file", [](const std::filesystem::path& t) { WriteFile(t, std::string("half a save")); }},
      {"link to a file", [&](const std::filesystem::path& t) { std::filesystem::create_symlink(outside, t); }},
      {"link to a folder", [&](const std::filesystem::path& t) { std::filesystem::create_directory_symlink(outsideDir, t); }},
      {"dangling link", [&](const std::filesystem::path& t) {
         // exists() follows links and reports false for this one although the name is taken, so a
         // check built on it would miss the link.
         std::filesystem::create_symlink(tmp.Path() / "nowhere", t);
       }},
      {"folder with files", [](const std::filesystem::path& t) {
         // A plain remove() fails on a folder that is not empty, so clearing this one takes a
         // recursive delete.
         std::filesystem::create_directories(t / "x");
         WriteFile(t / "x" / "y", std::string("y"));
       }},
  };
  for (bool oneFile : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (oneFile ? ", one file" : ", per key"));
      std::filesystem::remove_all(CacheDir());
      std::filesystem::remove_all(outsideDir);
      std::filesystem::create_directories(outsideDir);
      WriteFile(outside, std::string("not the game's"));
      StartIn(oneFile);
      const std::filesystem::path target = oneFile ? Db() : KeyFile();
      // Planted after StartIn, so that clearing it falls to the save under test.
      c.plant(target.string() + ".tmp");

      ASSERT_TRUE(CacheResource::Save("SaveData", kValue));
      if (oneFile) {
        ASSERT_TRUE(CacheResource::SaveDB(1));
      }
      EXPECT_EQ(std::vector<std::string>{target.filename().string()}, FilesIn(CacheDir()));
      // Renaming a planted link onto the target would leave a link under the save's name.
      EXPECT_FALSE(std::filesystem::is_symlink(target));
      const Bytes untouched = ReadFile(outside);
      EXPECT_EQ("not the game's", std::string(untouched.begin(), untouched.end()));
      EXPECT_TRUE(std::filesystem::is_empty(outsideDir));
      CacheResource::_data.clear();
      if (oneFile) {
        ASSERT_TRUE(CacheResource::LoadDB());
      }
      EXPECT_EQ(kValue, CacheResource::Load("SaveData"));
    }
  }
}

// A payload that decodes but is not a valid database, compressed by the real writer.
Bytes Zipped(const std::function<void(mc::ByteStream&)>& write) {
  // Goes through the real Zip, so decompression succeeds and the reader has to find the fault in
  // the fields themselves.
  mc::ByteStream s;
  write(s);
  return *CacheResource::Zip(s.Bytes());
}

// Writes the length and then exactly that many bytes. The cast keeps the low eight bits of i * 37:
// 0, 37, 74 and so on up to 222, then 259 becomes 3.
void WriteTrailer(mc::ByteStream& s, int length) {
  mc::SerializeUtils::WriteInt(s, length);
  for (int i = 0; i < length; ++i) s.Write(static_cast<std::uint8_t>(i * 37));
}

// Writes a valid start of a payload, a count of 1 with one matching pair, and stops before the
// trailer, which the caller adds or leaves out.
void WriteOneKey(mc::ByteStream& s) {
  mc::SerializeUtils::WriteString(s, "id");
  mc::SerializeUtils::WriteLong(s, 1);
  mc::SerializeUtils::WriteShort(s, 1);
  mc::SerializeUtils::WriteString(s, "SaveData");
  mc::SerializeUtils::WriteString(s, kValue);
}

// The same file with another dictionary size in its header (four bytes an editor can change).
Bytes WithDictionary(Bytes file, std::uint32_t size) {
  // Stores the size low byte first in bytes 9 to 12: 8u << 20 is 0x00800000 and becomes 00 00 80
  // 00. The file must be at least 13 bytes long.
  for (int i = 0; i < 4; ++i) file[9 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
  return file;
}

TEST_F(SaveCacheResource, DamagedDatabaseIsMovedAsideAndTheGameStartsFromDefaults) {
  using mc::SerializeUtils;
  std::filesystem::create_directories(CacheDir());
  const Bytes good = DatabaseWith({{"SaveData", kValue}});
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"not compressed", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'}},
      {"cut short", Bytes(good.begin(), good.end() - 20)},
      {"payload cut short", Zipped([](mc::ByteStream& s) {
         SerializeUtils::WriteString(s, "id");
         SerializeUtils::WriteLong(s, 1);
         // The count promises two pairs, but the payload ends after the first key.
         SerializeUtils::WriteShort(s, 2);
         SerializeUtils::WriteString(s, "SaveData");
       })},
      {"repeated key", Zipped([](mc::ByteStream& s) {
         SerializeUtils::WriteString(s, "id");
         SerializeUtils::WriteLong(s, 1);
         SerializeUtils::WriteShort(s, 2);
         for (int i = 0; i < 2; ++i) {
           SerializeUtils::WriteString(s, "SaveData");
           SerializeUtils::WriteString(s, "v");
         }
       })},
      // Zeros read as no identifier, time 0 and no key: an empty store, which no save writes.
      {"payload of zeros", Zipped([](mc::ByteStream& s) {
         for (int i = 0; i < 300; ++i) s.Write(std::uint8_t{0});
       })},
      {"no key", Zipped([](mc::ByteStream& s) {
         SerializeUtils::WriteString(s, "id");
         SerializeUtils::WriteLong(s, 1);
         // The trailer of 40 is within range and complete, so the count of 0 is what has to be
         // refused.
         SerializeUtils::WriteShort(s, 0);
         WriteTrailer(s, 40);
       })},
      {"no trailer", Zipped([](mc::ByteStream& s) {
         WriteOneKey(s);
       })},
      {"trailer shorter than it says", Zipped([](mc::ByteStream& s) {
         WriteOneKey(s);
         WriteTrailer(s, 40);
         s.Write(std::uint8_t{7});  // 41 bytes after a length of 40
       })},
      {"trailer length out of range", Zipped([](mc::ByteStream& s) {
         WriteOneKey(s);
         // Five bytes do follow, as the length says, but 5 is below the minimum of 32.
         WriteTrailer(s, 5);
       })},
      {"window of 4 GiB", WithDictionary(good, 0xFFFFFFFFu)},
      {"window of 8 MiB", WithDictionary(good, 8u << 20)},
      {"file over the size of any save", Bytes(3u << 20, 0x5D)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A kept file from the round before would hold the expected name, and this round's would get
    // -2 at its end.
    for (const auto& f : FilesIn(CacheDir())) std::filesystem::remove(CacheDir() / f);
    WriteFile(Db(), c.file);
    // A leftover entry that the failed load must drop; if it stayed, the next SaveDB would write
    // it as current data.
    CacheResource::_data = {{"Stale", "1"}};
    logs.Clear();

    StartIn(true);
    EXPECT_TRUE(CacheResource::_data.empty());
    EXPECT_EQ(std::nullopt, CacheResource::Load("SaveData"));
    const std::string kept = "db.data.corrupt-20240517-143000";
    EXPECT_EQ(std::vector<std::string>{kept}, FilesIn(CacheDir()));
    EXPECT_EQ(c.file, ReadFile(CacheDir() / kept));
    bool logged = false;
    for (const auto& line : logs.Lines())
      logged |= line.level == eng::LogLevel::Error && line.text.find(kept) != std::string::npos;
    EXPECT_TRUE(logged);

    // The next save writes a fresh file and leaves the damaged one alone.
    CacheResource::Save("SaveData", "fresh");
    ASSERT_TRUE(CacheResource::SaveDB(2));
    EXPECT_EQ(c.file, ReadFile(CacheDir() / kept));
  }
}

TEST_F(SaveCacheResource, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
  StartIn(true);
  WriteFile(Db(), std::string("damaged one, long enough"));
  EXPECT_FALSE(CacheResource::LoadDB());
  WriteFile(Db(), std::string("damaged two, long enough"));
  EXPECT_FALSE(CacheResource::LoadDB());
  EXPECT_EQ(
      (std::vector<std::string>{"db.data.corrupt-20240517-143000", "db.data.corrupt-20240517-143000-2"}),
      FilesIn(CacheDir()));
}

// What stands at a save's name and cannot be read (a folder, a FIFO) is moved aside before any
// save can replace it, without waiting on it, and the log says it could not be read: it may
// be a good save, so it is not called damaged.
TEST_F(SaveCacheResource, UnreadableFilesAreMovedAsideBeforeAnySaveCanReplaceThem) {
  const struct {
    const char* kind;
    void (*place)(const std::filesystem::path&);
  } kinds[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& kind : kinds) {
    for (bool oneFile : {true, false}) {
      SCOPED_TRACE(std::string(kind.kind) + (oneFile ? ", one file" : ", per key"));
      std::filesystem::remove_all(CacheDir());
      std::filesystem::create_directories(CacheDir());
      const std::filesystem::path target = oneFile ? Db() : KeyFile();
      // Placed before StartIn, because in one-file mode the start is what meets it; in per-key
      // mode the Load below does. Opening a FIFO for reading normally waits for a writer, so a
      // plain open would hang the test.
      kind.place(target);
      logs.Clear();
      StartIn(oneFile);
      EXPECT_EQ(oneFile ? std::optional<std::string>() : std::optional<std::string>(""),
                CacheResource::Load("SaveData"));
      // symlink_status looks at the name itself, without opening it or following a link.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(target.string() + ".corrupt-20240517-143000")));
      ASSERT_FALSE(logs.Lines().empty());
      EXPECT_EQ(eng::LogLevel::Error, logs.Lines().back().level);
      EXPECT_EQ(logs.Lines().back().text.find("damaged"), std::string::npos) << logs.Lines().back().text;
      EXPECT_NE(logs.Lines().back().text.find(oneFile ? "db.data cannot be read" : "Cannot read the save file"),
                std::string::npos)
          << logs.Lines().back().text;
      EXPECT_NE(logs.Lines().back().text.find(std::string("is ") + kind.kind + ", not a regular file"),
                std::string::npos)
          << logs.Lines().back().text;
    }
  }
}

TEST_F(SaveCacheResource, PathsFollowTheMode) {
  StartIn(true);
  EXPECT_EQ(tmp.Str() + "/GameCache/db.data", CacheResource::CalculationPath("db.data"));
  // The same call now appends .txt, while the database name above is used as it stands.
  CacheResource::saveInOne = false;
  EXPECT_EQ(tmp.Str() + "/GameCache/SaveData.txt", CacheResource::CalculationPath("SaveData"));
}

}  // namespace
