#pragma once

#include <cstdint>
#include <cstdio>

#include "chrCommon/chrMString.h"

namespace devUZI {

// Open flags of the file wrappers, combined into one value.
enum chrFileOpenFlags : std::uint32_t {
    chrFileRead = 0x0,  // access: the value of bits 0-1
    chrFileWrite = 0x1,
    chrFileReadWrite = 0x2,
    chrFileNoAccess = 0x3,
    chrFileAccessMask = 0x3,
    chrFileShareNone = 0x00,  // sharing: the value of bits 4-6; any value not listed means no sharing
    chrFileShareRead = 0x20,
    chrFileShareWrite = 0x30,
    chrFileShareReadWrite = 0x40,
    chrFileShareMask = 0x70,
    chrFileNoInherit = 0x80,
    chrFileCreate = 0x1000,
    chrFileKeepExisting = 0x2000,  // with chrFileCreate: open or create; without it create anew
    chrFileText = 0x4000,
    chrFileBinary = 0x8000,
};

// Sharing follows platform/file/SharedFile.h: an open that lets nobody else in, or that may write, holds
// the file exclusively, a read that lets others read holds it shared, and an open whose lock cannot be had
// fails at once without cutting the file.

// Times are nanoseconds since 1970-01-01 UTC; 0 when unknown.
struct chrFileStatus {
    std::int64_t creationTime = 0;
    std::int64_t lastAccessTime = 0;
    std::int64_t lastWriteTime = 0;
    std::uint32_t size = 0;  // low 32 bits
    std::uint8_t attributes = 0;
    char fullPath[260] = {};
};

// Attribute bits of chrFileStatus.
enum chrFileAttributes : std::uint8_t {
    chrFileAttributeReadOnly = 0x01,
    chrFileAttributeHidden = 0x02,
    chrFileAttributeDirectory = 0x10,
    chrFileAttributeNormal = 0x80,
};

class chrFileBase {
  public:
    virtual ~chrFileBase() = default;
    virtual bool IsOpen() const = 0;
};

// A file on a descriptor.
class chrFile : public chrFileBase {
  public:
    static constexpr int kInvalidHandle = -1;
    static constexpr std::uint32_t kInvalidPosition = 0xFFFFFFFFu;

    chrFile() = default;
    chrFile(const chrFile&) = delete;
    chrFile& operator=(const chrFile&) = delete;
    ~chrFile() override;

    bool IsOpen() const override { return handle_ != kInvalidHandle; }
    // Low 32 bits of the position; *high (when given) receives the high 32 bits.
    virtual std::uint32_t Tell(std::int32_t* high = nullptr);
    virtual void GetNameAndExtension(chrMString& out);
    virtual void GetBaseName(chrMString& out);
    virtual void GetFullPath(chrMString& out);
    virtual void SetFullPath(const char* path);
    // An open wrapper closes its old file first.
    virtual bool Open(const char* name, std::uint32_t flags);
    // Moves by the 64-bit distance high:offset from origin (0 start, 1 current, 2 end); returns the low
    // 32 bits of the new position, kInvalidPosition on failure.
    virtual std::uint32_t Seek(std::int32_t offset, std::int32_t origin, std::int32_t high = 0);
    virtual bool Truncate(std::uint32_t length);
    virtual std::uint32_t GetSize();
    virtual std::uint32_t Read(void* buffer, std::uint32_t count);
    virtual std::uint32_t Write(const void* buffer, std::uint32_t count);
    // Closes the descriptor without clearing the ownership mark; the full path is cleared.
    virtual void Abandon();
    virtual bool Flush();
    virtual void Close();

    bool GetStatus(chrFileStatus& out) const;
    int GetHandle() const { return handle_; }

  protected:
    int handle_ = kInvalidHandle;
    std::int32_t owns_ = 0;
    chrMString fullPath_;
};

// A C stream on the wrapper's descriptor; the stream owns the descriptor once opened. Text streams read
// a line's "\r\n" as "\n" in ReadLine; nothing else is translated.
class chrStdioFile : public chrFile {
  public:
    chrStdioFile() = default;
    ~chrStdioFile() override;

    bool IsOpen() const override { return stream_ != nullptr; }
    std::uint32_t Tell(std::int32_t* high = nullptr) override;
    bool Open(const char* name, std::uint32_t flags) override;
    std::uint32_t Seek(std::int32_t offset, std::int32_t origin, std::int32_t high = 0) override;
    bool Truncate(std::uint32_t length) override;
    std::uint32_t GetSize() override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t Write(const void* buffer, std::uint32_t count) override;
    void Abandon() override;
    bool Flush() override;
    // Keeps the full path.
    void Close() override;

    int PutText(const char* text);
    // One line without its line feed; false at the end of the stream (out then holds what was read).
    bool ReadLine(chrMString& out);
    // fgets: the buffer, or null at the end.
    char* ReadText(char* buffer, int size);

    std::FILE* GetStream() const { return stream_; }

  private:
    std::FILE* stream_ = nullptr;
    bool text_ = false;
};

}  // namespace devUZI
