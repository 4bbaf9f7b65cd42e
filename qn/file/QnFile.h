#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

class QnFileSystem;

// Access words and dispositions as the callers pass them.
constexpr uint32_t kQnGenericRead = 0x80000000;
constexpr uint32_t kQnGenericWrite = 0x40000000;
constexpr uint32_t kQnCreateAlways = 2;  // start empty; the file is replaced when the object is deleted
constexpr uint32_t kQnOpenExisting = 3;  // the file must exist
constexpr uint32_t kQnOpenAlways = 4;    // made when missing; writes go to the file at once

// One open file, held whole in memory. Reads (Read, fgets, fgetws, fscanf) move one position; writes
// (Write, fprintf) store at the position. Whatever the mode word, every read form is offered.
struct tagQN_FILE {
    // The file's bytes, followed by two zero bytes that GetSize does not count, so a text parser looking
    // for a terminator stops inside the buffer.
    uint8_t* GetBuffer() { return bytes_.data(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(bytes_.size() - kTerminatorBytes); }
    // The file's bytes moved out, without the terminator, for a reader that keeps them; the object is then
    // an empty file.
    std::vector<uint8_t> TakeBytes();

    // Non-zero only when all count bytes were read; the number read goes to *read when given, and the
    // rest of buffer is left as it was.
    int Read(void* buffer, uint32_t count, uint32_t* read = nullptr);
    // origin 0 start, 1 position, 2 end; answers the position reached, which stays within [0, size]
    // (past the end answers the size).
    uint32_t Seek(int64_t offset, int origin);
    uint32_t Tell() const { return position_; }
    // A narrow line of at most size - 1 bytes, the line end kept as in the file; a longer line takes several
    // calls. Null at the end of the file.
    char* fgets(char* buffer, int size);
    // A wide line of at most capacity - 1 units, the line end kept. A file starting with FF FE is read as
    // UTF-16LE (the mark skipped), any other as code page 932, a character never cut in half.
    char16_t* fgetws(char16_t* buffer, int capacity);
    // The C library's scanf conversions on the bytes from the position (d i u x o, e f g, s, c, [set], %%,
    // with * and widths and h, l, ll, I64 sizes). A %s or %[ without a width stores at most 259
    // characters and the terminator. Answers the conversions stored, or -1 at the end of the input before
    // the first one.
    int fscanf(const char* format, ...);
    int vfscanf(const char* format, va_list args);

    // Stores n bytes at the position; false for an object opened without write access or when the
    // file cannot be written.
    int Write(const void* bytes, uint32_t n);
    // Narrow formatted output (C conventions) through Write; answers the bytes written or -1.
    int fprintf(const char* format, ...);

    const std::string& Path() const { return path_; }

  private:
    friend class CQnFile;
    static constexpr std::size_t kTerminatorBytes = 2;

    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(kTerminatorBytes, 0);
    uint32_t position_ = 0;
    std::string path_;
    uint32_t access_ = 0;
    uint32_t disposition_ = 0;
    uint32_t modeWord_ = 0;
    QnFileSystem* fileSystem_ = nullptr;
    // Written with disposition 2: replace the file when the object is deleted.
    bool replaceOnClose_ = false;
};

// Opens file objects on a file system; paths are resolved as that file system does (case-insensitive,
// "\" or "/", never outside its root).
class CQnFile {
  public:
    explicit CQnFile(QnFileSystem& fileSystem) : fileSystem_(fileSystem) {}

    // access: kQnGenericRead and/or kQnGenericWrite; disposition: 2, 3 or 4 (others answer null). The mode
    // word and the last argument are kept and change nothing. Null when the file cannot be opened (or is
    // 4 GiB or larger).
    tagQN_FILE* CreateFileObject(const char16_t* path, uint32_t access, uint32_t disposition,
                                 uint32_t modeWord, uint32_t reserved);
    // A narrow path is code page 932.
    tagQN_FILE* CreateFileObject(const char* path, uint32_t access, uint32_t disposition, uint32_t modeWord,
                                 uint32_t reserved);
    // Completes a replacement written with disposition 2 and releases the object; null is harmless.
    // False when the replacement could not be written.
    bool DeleteFileObject(tagQN_FILE* file);
    // Releases the object without writing its replacement: the file stays as it was.
    void AbandonFileObject(tagQN_FILE* file) { delete file; }

    QnFileSystem& FileSystem() { return fileSystem_; }

  private:
    tagQN_FILE* Open(std::string path, uint32_t access, uint32_t disposition, uint32_t modeWord);

    QnFileSystem& fileSystem_;
};

// Attribute word of a path in the engine's file system (QN::g_pGlobal->pFileSystem); 0xFFFFFFFF when
// missing or when there is no file system.
uint32_t QnGetFileAttributes(const char16_t* path);
