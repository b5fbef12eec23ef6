// Files and streams of the game. Paths use "/" and are found without regard
// to letter case; relative paths are taken from the folder that holds data/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"

class Stream {
 public:
  virtual ~Stream() = default;
  // Reads up to n bytes, returns how many were read.
  virtual size_t Read(void* buffer, size_t n) = 0;
  // Writes n bytes, returns how many were written.
  virtual size_t Write(const void* buffer, size_t n) = 0;
  virtual bool AtEnd() = 0;
  virtual int64_t Pos() = 0;
  virtual bool Seek(int64_t pos) = 0;
  virtual int64_t Size() = 0;
  // Finishes the stream; for a file written with WriteFile this is the moment
  // the new contents replace the old file. Returns false when that failed.
  virtual bool Close() { return true; }
  // True once a read or write came up short.
  bool failed = false;
};
using StreamPtr = std::unique_ptr<Stream>;

// Where relative paths start (the folder that holds data/). Default: ".".
void SetFileRoot(const std::string& folder);
const std::string& FileRoot();
// The real file-system path for a game path: relative to the root, every
// component matched without regard to letter case when the exact one is missing.
std::string ResolvePath(const String& path);
// Forget cached folder listings (after files were created behind our back).
void ForgetFolderCache();

StreamPtr ReadFile(const String& path);
// The file is written beside the old one and replaces it on CloseFile, so a
// crash while writing leaves the previous contents intact.
StreamPtr WriteFile(const String& path);
StreamPtr OpenStream(const String& path, int readable, int writeable);
StreamPtr OpenMemoryStream(std::vector<uint8_t> bytes);  // readable and writeable
std::vector<uint8_t> MemoryStreamBytes(Stream& memoryStream);
int CloseFile(StreamPtr& stream);  // 1 when all was written and committed
// The system's error number (errno) of the latest write that failed in
// WriteFile, a stream's writes or CloseFile; 0 before any failed.
int LastWriteError();

int StreamAtEnd(Stream& s);
String ReadLine(Stream& s);
void WriteLine(Stream& s, const String& text);
int ReadInt(Stream& s);
void WriteInt(Stream& s, int value);
int ReadByte(Stream& s);
void WriteByte(Stream& s, int value);
float ReadFloat(Stream& s);
void WriteFloat(Stream& s, float value);
String ReadString(Stream& s, int length);
void WriteString(Stream& s, const String& text);

// Whole file as text, encoding by byte-order mark (UTF-16 LE/BE, UTF-8),
// otherwise one byte per character. Empty text when it cannot be read.
String LoadText(const String& path);
String DecodeText(const std::vector<uint8_t>& bytes);  // the same rules for bytes in memory
std::vector<uint8_t> LoadBytes(const String& path, bool* ok = nullptr);

// A new, empty folder of the user's own below the system's temporary folder
// ($TMPDIR, else /tmp), named stem-XXXXXX; its path, or empty when none could be made.
std::string MakeScratchFolder(const std::string& stem);

int FileType(const String& path);               // 0 nothing, 1 file, 2 folder
int CreateDir(const String& path, int recurse = 0);  // 1 when the folder exists afterwards
int ReadDir(const String& path);                // non-zero when the folder can be listed
int DeleteFile(const String& path);
