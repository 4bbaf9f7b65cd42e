/*
 * Serves the file system calls from a sorted map of files keyed by folded path, so "Data\A.txt" is
 * stored under "data/a.txt". Paths pass through Key before any lookup, and one that Key refuses
 * finds and changes nothing. A folder exists either by its entry in folders_ or because some
 * file's key begins with it. Paths listed in failing_ are refused by ReadFile and CanWrite, and so
 * by both writing calls.
 */
#include "qn/file/QnMemoryFileSystem.h"

#include <algorithm>

namespace {

std::string Fold(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string ParentOf(const std::string& key) {
    const std::size_t slash = key.rfind('/');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

}  // namespace

std::optional<std::string> QnMemoryFileSystem::Key(std::string_view path, std::string* joined) {
    const auto parts = QnSplitResourcePath(path);
    if (!parts) return std::nullopt;
    std::string text;
    for (const std::string& part : *parts) text += (text.empty() ? "" : "/") + part;
    // The joined text is handed out before folding, for use as the name that Paths shows.
    if (joined) *joined = text;
    return Fold(text);
}

bool QnMemoryFileSystem::FolderExists(const std::string& key) const {
    // The empty key stands for the root, which is what ParentOf answers for a name without a
    // slash.
    if (key.empty() || folders_.count(key)) return true;
    const std::string prefix = key + "/";
    // Keys are sorted, so the first one not below "a/" lies in folder "a" if any does. The slash
    // in the prefix keeps "ab.txt" from counting.
    const auto it = files_.lower_bound(prefix);
    return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void QnMemoryFileSystem::AddFile(std::string_view path, std::vector<uint8_t> bytes) {
    std::string joined;
    const auto key = Key(path, &joined);
    if (!key) return;
    Entry& entry = files_[*key];
    // Set on first storing only: adding "a.txt" over "A.txt" changes the bytes and still lists
    // "A.txt".
    if (entry.name.empty()) entry.name = joined;
    entry.bytes = std::move(bytes);
}

void QnMemoryFileSystem::AddFile(std::string_view path, std::string_view text) {
    AddFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void QnMemoryFileSystem::AddFolder(std::string_view path) {
    // Walks up to the root: "a/b/c" enters "a/b/c", "a/b" and "a", then stops at the empty key.
    for (auto key = Key(path); key && !key->empty(); *key = ParentOf(*key)) folders_.insert(*key);
}

void QnMemoryFileSystem::RemoveFile(std::string_view path) {
    if (const auto key = Key(path)) files_.erase(*key);
}

void QnMemoryFileSystem::FailReads(std::string_view path) {
    if (const auto key = Key(path)) failing_.insert(*key);
}

std::optional<std::vector<uint8_t>> QnMemoryFileSystem::Contents(std::string_view path) const {
    const auto key = Key(path);
    if (!key) return std::nullopt;
    const auto it = files_.find(*key);
    if (it == files_.end()) return std::nullopt;
    return it->second.bytes;
}

std::vector<std::string> QnMemoryFileSystem::Paths() const {
    std::vector<std::string> names;
    for (const auto& [key, entry] : files_) names.push_back(entry.name);
    return names;
}

std::optional<std::vector<uint8_t>> QnMemoryFileSystem::ReadFile(std::string_view path) {
    const auto key = Key(path);
    // Contents does not look at failing_, so a test can still inspect a file whose reads fail.
    if (!key || failing_.count(*key)) return std::nullopt;
    return Contents(path);
}

uint32_t QnMemoryFileSystem::Attributes(std::string_view path) {
    const auto key = Key(path);
    if (!key) return kQnFileAttributeMissing;
    if (files_.count(*key)) return kQnFileAttributeNormal;
    return FolderExists(*key) ? kQnFileAttributeDirectory : kQnFileAttributeMissing;
}

bool QnMemoryFileSystem::CanWrite(std::string_view path) {
    const auto key = Key(path);
    // With just a folder "a" present, "a/b.txt" may be written, "x/b.txt" may not for want of its
    // folder, and "a" may not because it is a folder.
    return key && !failing_.count(*key) && FolderExists(ParentOf(*key)) &&
           !(FolderExists(*key) && !files_.count(*key));
}

bool QnMemoryFileSystem::ReplaceFile(std::string_view path, std::span<const uint8_t> bytes) {
    if (!CanWrite(path)) return false;
    AddFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return true;
}

bool QnMemoryFileSystem::WriteAt(std::string_view path, uint64_t offset, std::span<const uint8_t> bytes) {
    if (!CanWrite(path)) return false;
    std::string joined;
    const auto key = Key(path, &joined);
    // Indexing makes the entry when it is missing, so an empty write at offset 0 creates an empty
    // file.
    Entry& entry = files_[*key];
    if (entry.name.empty()) entry.name = joined;
    // Grows but never shortens. Two bytes at offset 6 of a 4-byte file make it 8 bytes long, with
    // zeros at 4 and 5.
    if (entry.bytes.size() < offset + bytes.size()) entry.bytes.resize(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), entry.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool QnMemoryFileSystem::CreateFolder(std::string_view path) {
    const auto key = Key(path);
    // One level at a time: the parent must be there already, and a file of the same name blocks
    // the folder.
    if (!key || files_.count(*key) || !FolderExists(ParentOf(*key))) return false;
    folders_.insert(*key);
    return true;
}
