/*
 * Tests the file layer. Each fixture test points the file root at a fresh folder and plants files
 * with Put, behind the layer's back. It then checks what the layer does: case-insensitive path
 * lookup that keeps up with later changes on disk, writes that replace a file only on close,
 * reads, text decoding by byte-order mark, and folder calls. The FilesMemory tests need no folder;
 * they pin down the little-endian byte formats and how streams fail on short reads. SetUp must
 * change the root before any file call, and TearDown puts back the root it saved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Copies each char of the text into a byte vector, so B("png") is {'p','n','g'}; the same helper
// builds both planted contents and expected results.
Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Every test gets its own folder as the file root, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            CurrentTestFolderName("velmora-files");
    // Any leftover folder of the same name is cleared first, so files from an earlier run cannot
    // change what lookups find.
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The old root is saved before it is replaced so that TearDown can restore it for later tests.
    oldRoot_ = FileRoot();
    SetFileRoot(root_.string());
  }

  void TearDown() override {
    SetFileRoot(oldRoot_);
    std::error_code ec;
    // The error_code overload is used so a failed delete does not throw during teardown.
    fs::remove_all(root_, ec);
  }

  // Writes a file directly, behind the game's back.
  void Put(const std::string& relative, const Bytes& bytes) {
    const fs::path p = root_ / relative;
    // Parent folders are made first so nested paths such as "data/ui/Bar.PNG" can be planted;
    // binary mode keeps bytes like \r\n unchanged.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  Bytes Get(const std::string& relative) {
    std::ifstream in(root_ / relative, std::ios::binary);
    // Reads the whole file as raw bytes; a missing file opens in a failed state and gives an empty
    // vector.
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // The expected ResolvePath result: the root joined with the name in its on-disk case.
  std::string Real(const std::string& relative) { return (root_ / relative).string(); }

  fs::path root_;
  std::string oldRoot_;
};

// ---------------------------------------------------------------------------
// Path resolution

using FilesResolve = FilesTest;

TEST_F(FilesResolve, FindsComponentsWhateverTheirCase) {
  Put("data/ui/Bar.PNG", B("png"));
  EXPECT_EQ(ResolvePath(u"data/UI/bar.png"), Real("data/ui/Bar.PNG"));
  EXPECT_EQ(ResolvePath(u"DATA/Ui/BAR.png"), Real("data/ui/Bar.PNG"));
  // Empty components and "." are dropped during resolution.
  EXPECT_EQ(ResolvePath(u"data//ui/./Bar.PNG"), Real("data/ui/Bar.PNG"));
  EXPECT_EQ(LoadBytes(u"Data/UI/bar.png"), B("png"));
}

// With both "Same.txt" and "same.txt" present, an exact match is taken before any case-insensitive
// one.
TEST_F(FilesResolve, ExactNameWinsOverOtherCase) {
  Put("Same.txt", B("upper"));
  Put("same.txt", B("lower"));
  EXPECT_EQ(LoadBytes(u"Same.txt"), B("upper"));
  EXPECT_EQ(LoadBytes(u"same.txt"), B("lower"));
}

TEST_F(FilesResolve, MissingPartsAreKeptAsGiven) {
  Put("data/ui/x.png", B(""));
  // Existing components take their on-disk case ("DATA/UI" becomes "data/ui"), while the missing
  // tail "New/Sub/file.PNG" keeps the case it was asked for; an empty path resolves to the root
  // itself.
  EXPECT_EQ(ResolvePath(u"DATA/UI/New/Sub/file.PNG"), Real("data/ui/New/Sub/file.PNG"));
  EXPECT_EQ(ResolvePath(u""), root_.string());
}

TEST_F(FilesResolve, AbsolutePathsStartAtTheTop) {
  Put("Abs/File.txt", B("abs"));
  const std::string absolute = root_.string() + "/abs/file.TXT";
  EXPECT_EQ(ResolvePath(FromUtf8(absolute)), Real("Abs/File.txt"));
  // With the root pointing at a folder that does not exist, the absolute path still loads, so
  // absolute paths do not depend on the root.
  SetFileRoot("/nonexistent-velmora-root");
  EXPECT_EQ(LoadBytes(FromUtf8(absolute)), B("abs"));
  SetFileRoot(root_.string());
}

// The first lookup lists the folder; files made afterwards must still be found.
TEST_F(FilesResolve, SeesFilesCreatedAfterTheFolderWasListed) {
  Put("data/a.txt", B("a"));
  EXPECT_EQ(ResolvePath(u"data/A.TXT"), Real("data/a.txt"));
  // Asked before later.TXT exists, the lookup keeps the requested case; once the file is planted,
  // the same query must find its real name despite the earlier listing.
  EXPECT_EQ(ResolvePath(u"data/LATER.txt"), Real("data/LATER.txt"));
  Put("data/later.TXT", B("later"));
  EXPECT_EQ(ResolvePath(u"data/LATER.txt"), Real("data/later.TXT"));
  EXPECT_EQ(LoadBytes(u"DATA/Later.Txt"), B("later"));
}

TEST_F(FilesResolve, SeesRenamedFiles) {
  Put("Old.txt", B("1"));
  EXPECT_EQ(ResolvePath(u"old.txt"), Real("Old.txt"));
  fs::rename(root_ / "Old.txt", root_ / "OLD.TXT");
  EXPECT_EQ(ResolvePath(u"old.txt"), Real("OLD.TXT"));
  fs::remove(root_ / "OLD.TXT");
  // After the file is deleted, the cache is dropped before checking that the requested case comes
  // back.
  ForgetFolderCache();
  EXPECT_EQ(ResolvePath(u"old.txt"), Real("old.txt"));
}

// ---------------------------------------------------------------------------
// Writing files

using FilesWrite = FilesTest;

TEST_F(FilesWrite, CloseReplacesTheFile) {
  Put("save.dat", B("old contents"));
  // SAVE.DAT resolves to the existing save.dat, so the write replaces that file and creates no
  // second one with another case.
  StreamPtr s = WriteFile(u"SAVE.DAT");
  ASSERT_TRUE(s);
  WriteString(*s, u"new");
  // Until Close the old file is untouched.
  EXPECT_EQ(Get("save.dat"), B("old contents"));
  // CloseFile returns 1 on success and empties the pointer it was given.
  EXPECT_EQ(CloseFile(s), 1);
  EXPECT_FALSE(s);
  EXPECT_EQ(Get("save.dat"), B("new"));
  EXPECT_FALSE(fs::exists(root_ / "save.dat.tmp"));
  EXPECT_FALSE(fs::exists(root_ / "SAVE.DAT"));
}

TEST_F(FilesWrite, DroppedStreamLeavesOldFile) {
  Put("save.dat", B("old contents"));
  {
    StreamPtr s = WriteFile(u"save.dat");
    ASSERT_TRUE(s);
    WriteString(*s, u"half written");
    // The new contents go to a ".tmp" file next to the target while the stream is open.
    EXPECT_TRUE(fs::exists(root_ / "save.dat.tmp"));
  }
  // Dropping the stream without CloseFile removes the ".tmp" file and keeps the old contents.
  EXPECT_EQ(Get("save.dat"), B("old contents"));
  EXPECT_FALSE(fs::exists(root_ / "save.dat.tmp"));
}

TEST_F(FilesWrite, CreatesNewFileAndFindsItAgain) {
  StreamPtr s = WriteFile(u"new.txt");
  ASSERT_TRUE(s);
  WriteLine(*s, u"one");
  WriteInt(*s, 7);
  EXPECT_EQ(CloseFile(s), 1);
  // FileType gives 1 for a file; the name written as new.txt is found again under other cases.
  EXPECT_EQ(FileType(u"NEW.TXT"), 1);
  StreamPtr r = ReadFile(u"New.txt");
  ASSERT_TRUE(r);
  EXPECT_EQ(ReadLine(*r), u"one");
  EXPECT_EQ(ReadInt(*r), 7);
  EXPECT_EQ(StreamAtEnd(*r), 1);
  EXPECT_FALSE(r->failed);
}

TEST_F(FilesWrite, FailsWithoutAFolder) {
  // WriteFile gives nothing when the parent folder is missing or the target is a folder; CloseFile
  // of an empty pointer returns 0.
  EXPECT_FALSE(WriteFile(u"missing/save.dat"));
  fs::create_directory(root_ / "folder");
  EXPECT_FALSE(WriteFile(u"folder"));
  StreamPtr none;
  EXPECT_EQ(CloseFile(none), 0);
}

TEST_F(FilesWrite, OpenStreamWritesInPlace) {
  Put("data.bin", B("abcdef"));
  // Opened for reading and writing in place: after "ab" is read, "XY" overwrites "cd"; the next
  // read gives 'e'; seeking to the end at 6 and writing grows the file to 8 bytes.
  StreamPtr s = OpenStream(u"DATA.bin", 1, 1);
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadString(*s, 2), u"ab");
  WriteString(*s, u"XY");  // straight after a read, at the read position
  EXPECT_EQ(ReadByte(*s), 'e');
  EXPECT_TRUE(s->Seek(6));
  WriteString(*s, u"gh");
  EXPECT_EQ(s->Size(), 8);
  EXPECT_EQ(CloseFile(s), 1);
  EXPECT_EQ(Get("data.bin"), B("abXYefgh"));
}

TEST_F(FilesWrite, OpenStreamModes) {
  // A missing file is not created unless the last argument is 1; with it, the file is made empty.
  EXPECT_FALSE(OpenStream(u"none.bin", 1, 0));
  EXPECT_FALSE(OpenStream(u"none.bin", 0, 0));
  StreamPtr s = OpenStream(u"made.bin", 0, 1);
  ASSERT_TRUE(s);
  WriteInt(*s, 1);
  EXPECT_EQ(CloseFile(s), 1);
  // WriteInt stores four bytes, least significant first.
  EXPECT_EQ(Get("made.bin"), Bytes({1, 0, 0, 0}));
  // Writing in place keeps what it doesn't overwrite.
  s = OpenStream(u"made.bin", 0, 1);
  ASSERT_TRUE(s);
  WriteByte(*s, 9);
  EXPECT_EQ(CloseFile(s), 1);
  EXPECT_EQ(Get("made.bin"), Bytes({9, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Reading files

using FilesRead = FilesTest;

// A missing file and a folder both give no stream; the ok flag of LoadBytes tells a missing file
// (false) from an empty one (true).
TEST_F(FilesRead, MissingOrFolderGivesNothing) {
  fs::create_directory(root_ / "folder");
  EXPECT_FALSE(ReadFile(u"missing.txt"));
  EXPECT_FALSE(ReadFile(u"folder"));
  bool ok = true;
  EXPECT_TRUE(LoadBytes(u"missing.txt", &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(LoadText(u"missing.txt"), u"");
  Put("empty.txt", {});
  EXPECT_TRUE(LoadBytes(u"empty.txt", &ok).empty());
  EXPECT_TRUE(ok);
}

TEST_F(FilesRead, LinesOfAFile) {
  Put("lines.txt", B("first\r\nsecond\nlast"));
  StreamPtr s = ReadFile(u"lines.txt");
  ASSERT_TRUE(s);
  // Size counts raw bytes, including the \r; ReadLine strips both CR LF and LF, and the last line
  // is returned without a terminator.
  EXPECT_EQ(s->Size(), 18);
  std::vector<String> lines;
  while (!StreamAtEnd(*s)) lines.push_back(ReadLine(*s));
  EXPECT_EQ(lines, (std::vector<String>{u"first", u"second", u"last"}));
  EXPECT_EQ(CloseFile(s), 1);
}

// The mark picks the decoding. UTF-16 surrogate pairs become two code units, matching the U+1F600
// literal. Without a full mark, each byte becomes one code unit of the same value, so half a mark
// stays as text. A file holding only the mark gives an empty string.
TEST_F(FilesRead, LoadTextByByteOrderMark) {
  struct Case {
    const char* name;
    Bytes bytes;
    String want;
  };
  const std::vector<Case> cases = {
      {"UTF-16LE", {0xFF, 0xFE, 'A', 0, 0xE4, 0, 0x16, 0x04, 0x3D, 0xD8, 0x00, 0xDE}, u"A\u00e4\u0416\U0001F600"},
      {"UTF-16BE", {0xFE, 0xFF, 0, 'A', 0, 0xE4, 0x04, 0x16, 0xD8, 0x3D, 0xDE, 0x00}, u"A\u00e4\u0416\U0001F600"},
      {"UTF-8", {0xEF, 0xBB, 0xBF, 'A', 0xC3, 0xA4, 0xD0, 0x96}, u"A\u00e4\u0416"},
      {"no mark: one byte each", {'A', 0xC3, 0xA4}, u"A\u00c3\u00a4"},
      {"mark only", {0xFF, 0xFE}, u""},
      {"half a mark", {0xEF, 0xBB}, u"\u00ef\u00bb"},
      {"empty", {}, u""},
  };
  for (const Case& c : cases) {
    Put("text.txt", c.bytes);
    EXPECT_EQ(LoadText(u"text.txt"), c.want) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Folders

using FilesFolder = FilesTest;

TEST_F(FilesFolder, TypesCreateListDelete) {
  Put("Data/file.txt", B("x"));
  // FileType gives 0 for nothing, 1 for a file and 2 for a folder.
  EXPECT_EQ(FileType(u"nothing"), 0);
  EXPECT_EQ(FileType(u"data/FILE.txt"), 1);
  EXPECT_EQ(FileType(u"DATA"), 2);

  EXPECT_EQ(CreateDir(u"a/b/c"), 0);  // parents missing
  EXPECT_EQ(FileType(u"a"), 0);
  // A second argument of 1 makes the missing parents too; a folder already there also returns 1.
  EXPECT_EQ(CreateDir(u"a/b/c", 1), 1);
  EXPECT_EQ(FileType(u"A/B/C"), 2);
  EXPECT_EQ(CreateDir(u"A/b"), 1);  // already there
  EXPECT_TRUE(fs::is_directory(root_ / "a/b/c"));
  EXPECT_EQ(CreateDir(u"data/file.txt"), 0);  // a file is in the way

  // ReadDir gives nonzero only for a folder; a file or a missing path gives 0.
  EXPECT_NE(ReadDir(u"data"), 0);
  EXPECT_EQ(ReadDir(u"data/file.txt"), 0);
  EXPECT_EQ(ReadDir(u"nothing"), 0);

  EXPECT_EQ(DeleteFile(u"DATA/File.TXT"), 1);
  EXPECT_EQ(FileType(u"data/file.txt"), 0);
  EXPECT_EQ(DeleteFile(u"data/file.txt"), 0);
  // DeleteFile refuses folders and returns 0 for a path that is already gone.
  EXPECT_EQ(DeleteFile(u"data"), 0);  // folders aren't files
  EXPECT_EQ(FileType(u"data"), 2);
}

// ---------------------------------------------------------------------------
// Memory streams and the byte formats

TEST(FilesMemory, ReadLineRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<String> lines;
  };
  // A lone CR is dropped inside a line, a zero byte ends a line like LF, "\n\r\n" yields two empty
  // lines, and high bytes keep their value as code units.
  const std::vector<Case> cases = {
      {"CR LF", "ab\r\ncd", {u"ab", u"cd"}},
      {"CR inside a line", "a\rb\n", {u"ab"}},
      {"LF only", "x\ny\n", {u"x", u"y"}},
      {"zero byte ends a line", std::string("x\0y", 3), {u"x", u"y"}},
      {"empty lines", "\n\r\n", {u"", u""}},
      {"high bytes", "\xe4\xff", {u"\u00e4\u00ff"}},
  };
  for (const Case& c : cases) {
    StreamPtr s = OpenMemoryStream(B(c.bytes));
    std::vector<String> lines;
    while (!StreamAtEnd(*s)) lines.push_back(ReadLine(*s));
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(StreamAtEnd(*s), 1) << c.name;
  }
}

TEST(FilesMemory, WrittenBytes) {
  struct Case {
    const char* name;
    void (*write)(Stream&);
    Bytes want;
  };
  // Ints are little-endian two's complement (-2 is FE FF FF FF); floats are IEEE singles,
  // little-endian (1.0 is 3F800000, stored 00 00 80 3F); WriteLine keeps the low byte of each code
  // unit, so U+0141 becomes 0x41, then adds CR LF.
  const std::vector<Case> cases = {
      {"WriteInt -2", [](Stream& s) { WriteInt(s, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"WriteInt", [](Stream& s) { WriteInt(s, 0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
      {"WriteByte keeps low 8 bits", [](Stream& s) { WriteByte(s, 0x1FF); }, {0xFF}},
      {"WriteFloat 1", [](Stream& s) { WriteFloat(s, 1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"WriteFloat -2.5", [](Stream& s) { WriteFloat(s, -2.5f); }, {0x00, 0x00, 0x20, 0xC0}},
      {"WriteLine", [](Stream& s) { WriteLine(s, u"h\u00e9\u0141"); }, {'h', 0xE9, 0x41, 13, 10}},
      {"WriteLine empty", [](Stream& s) { WriteLine(s, u""); }, {13, 10}},
      {"WriteString has no terminator", [](Stream& s) { WriteString(s, u"ab"); }, {'a', 'b'}},
  };
  for (const Case& c : cases) {
    StreamPtr s = OpenMemoryStream({});
    c.write(*s);
    EXPECT_EQ(MemoryStreamBytes(*s), c.want) << c.name;
    EXPECT_FALSE(s->failed) << c.name;
  }
}

TEST(FilesMemory, ReadsWhatWasWritten) {
  StreamPtr s = OpenMemoryStream({});
  WriteInt(*s, INT32_MIN);
  WriteInt(*s, -1);
  WriteFloat(*s, 0.1f);
  WriteByte(*s, 200);
  WriteString(*s, u"xyz");
  ASSERT_TRUE(s->Seek(0));
  EXPECT_EQ(ReadInt(*s), INT32_MIN);
  EXPECT_EQ(ReadInt(*s), -1);
  // Exact float comparison holds because WriteFloat stores the four bytes bit for bit.
  EXPECT_EQ(ReadFloat(*s), 0.1f);
  EXPECT_EQ(ReadByte(*s), 200);
  EXPECT_EQ(ReadString(*s, 3), u"xyz");
  EXPECT_EQ(StreamAtEnd(*s), 1);
  EXPECT_FALSE(s->failed);
}

TEST(FilesMemory, SeekOverwriteAndGrow) {
  StreamPtr s = OpenMemoryStream(B("abcd"));
  EXPECT_EQ(s->Size(), 4);
  // Seek accepts only 0 through Size, so -1 and 5 fail on a four-byte stream; writing "XYZ" from 2
  // overwrites "cd" and grows the stream by one.
  EXPECT_FALSE(s->Seek(-1));
  EXPECT_FALSE(s->Seek(5));
  ASSERT_TRUE(s->Seek(2));
  WriteString(*s, u"XYZ");
  EXPECT_EQ(s->Pos(), 5);
  EXPECT_EQ(s->Size(), 5);
  EXPECT_EQ(MemoryStreamBytes(*s), B("abXYZ"));
  ASSERT_TRUE(s->Seek(5));
  EXPECT_EQ(StreamAtEnd(*s), 1);
  EXPECT_EQ(StreamAtEnd(*OpenMemoryStream({})), 1);
}

TEST(FilesMemory, ShortReads) {
  struct Case {
    const char* name;
    Bytes bytes;
    int (*read)(Stream&);
    int want;
  };
  // A short read puts the bytes it got in little-endian order, leaves the rest zero and sets
  // failed: {01,02} gives 0x0201 and three FF bytes give 0x00FFFFFF.
  const std::vector<Case> cases = {
      {"ReadInt of 2 bytes", {0x01, 0x02}, [](Stream& s) { return ReadInt(s); }, 0x0201},
      {"ReadInt of 3 bytes", {0xFF, 0xFF, 0xFF}, [](Stream& s) { return ReadInt(s); }, 0x00FFFFFF},
      {"ReadInt of nothing", {}, [](Stream& s) { return ReadInt(s); }, 0},
      {"ReadByte of nothing", {}, [](Stream& s) { return ReadByte(s); }, 0},
      {"ReadFloat of 2 bytes", {0x00, 0x00}, [](Stream& s) { return static_cast<int>(ReadFloat(s)); }, 0},
  };
  for (const Case& c : cases) {
    StreamPtr s = OpenMemoryStream(c.bytes);
    EXPECT_EQ(c.read(*s), c.want) << c.name;
    EXPECT_TRUE(s->failed) << c.name;
  }

  StreamPtr s = OpenMemoryStream(B("abc"));
  EXPECT_EQ(ReadString(*s, 2), u"ab");
  EXPECT_FALSE(s->failed);
  // ReadString returns whatever remains, here "c", and marks failure; a length of zero or less
  // gives an empty string.
  EXPECT_EQ(ReadString(*s, 5), u"c");
  EXPECT_TRUE(s->failed);
  EXPECT_EQ(ReadString(*s, 0), u"");
  EXPECT_EQ(ReadString(*s, -3), u"");
}

TEST(FilesMemory, BytesOnlyFromMemoryStreams) {
  // No fixture here, so the name carries the process id and an absolute path is used, which the
  // file root does not affect.
  const fs::path p = fs::temp_directory_path() / ("velmora-files-" + std::to_string(::getpid()) + "-plain");
  std::ofstream(p) << "x";
  StreamPtr file = ReadFile(FromUtf8(p.string()));
  ASSERT_TRUE(file);
  // MemoryStreamBytes gives an empty vector for a stream read from a file.
  EXPECT_TRUE(MemoryStreamBytes(*file).empty());
  file.reset();
  fs::remove(p);
}

}  // namespace
