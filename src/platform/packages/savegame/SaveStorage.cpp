/*
 * Keeps save texts either as files or as entries of a key-value store, with failures told by the
 * return value and an error text. For files, a caller claims the path first, since Write and
 * MoveAside take no lock themselves. Write then builds the new text under a temporary name and
 * renames it over the target, and Claim clears away such names when it first locks the folder.
 * Both storages share one search for a free name when they move a text aside.
 */
#include "platform/packages/savegame/SaveStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
    return std::strerror(error);
}

// The first of path + suffix, path + suffix + ".2", ".3", ... for which `taken` is false.
template <class Taken>
std::string FreePath(const std::string& path, const std::string& suffix, Taken taken) {
    std::string candidate = path + suffix;
    for (int n = 2; taken(candidate); ++n)
        candidate = path + suffix + "." + std::to_string(n);
    return candidate;
}

// Texts being written are named after the target, the process and a count, so two writers never share
// one; what a killed writer leaves starts with the target's name and ".tmp.".
std::string TemporaryPath(const std::string& path) {
    // Atomic, so that threads of one process also get different numbers; the process id keeps
    // processes apart.
    static std::atomic<unsigned> count{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(count++);
}

// A bare file name has an empty parent, which could not be opened as a folder: "save.dat" gives
// ".", "data/save.dat" gives "data".
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

FileSaveStorage::~FileSaveStorage() {
    // Closing a descriptor gives up the lock it holds, so the claims end with this object if the
    // process outlives it.
    for (const auto& [folder, descriptor] : _claimedFolders)
        ::close(descriptor);
}

bool FileSaveStorage::Exists(const std::string& path) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a link that points nowhere still counts as
    // something in the way.
    return fs::exists(fs::symlink_status(path, ec));
}

bool FileSaveStorage::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                           std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path + " is not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + Reason(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 when the size cannot be found, which must be ruled out before the cast to an
    // unsigned type below.
    if (size < 0 || !in) {
        error = "cannot read " + path;
        return false;
    }
    // Compared before the string is allocated, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(size) > maxBytes) {
        error = path + " holds " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " a save can have";
        return false;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), size);
    // Fewer bytes arrive if the file shrank after it was measured; a partial text is refused, and
    // the caller's string stays as it was.
    if (in.gcount() != size) {
        error = "cannot read " + path;
        return false;
    }
    text = std::move(content);
    return true;
}

bool FileSaveStorage::Claim(const std::string& path, std::string& error) {
    const std::string folder = FolderOf(path);
    // flock treats each opening of the folder as a separate holder, so without this check a second
    // claim would collide with this process's own lock.
    if (_claimedFolders.count(folder)) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the folder " + folder + ": " + ec.message();
        return false;
    }
    // O_CLOEXEC keeps a program started from this process from inheriting the descriptor and
    // holding the lock on after the game ends.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        error = "cannot open the folder " + folder + ": " + Reason(errno);
        return false;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // process.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int lockError = errno;
        ::close(descriptor);
        error = lockError == EWOULDBLOCK ? "another running game writes to " + folder
                                         : "cannot lock the folder " + folder + ": " + Reason(lockError);
        return false;
    }
    // The descriptor stays open on purpose: the lock lasts only as long as it does.
    _claimedFolders.emplace(folder, descriptor);
    // Nobody else writes here now: what lies beside the file under a temporary name is a killed writer's.
    const std::string leftPrefix = fs::path(path).filename().string() + ".tmp.";
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(leftPrefix, 0) == 0) fs::remove(entry.path(), ec);
    }
    return true;
}

bool FileSaveStorage::Write(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create the folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    const std::string aside = TemporaryPath(path);
    std::FILE* file = std::fopen(aside.c_str(), "wb");
    if (!file) {
        error = "cannot write " + aside + ": " + Reason(errno);
        return false;
    }
    // The order matters: fflush hands the C buffer to the system, then fsync sends it to the disk.
    // Both must be done before the rename, or a power cut could leave the target's name on an
    // incomplete text.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + aside + ": " + Reason(writeError);
        fs::remove(aside, ec);
        return false;
    }
    // The temporary file lies in the target's own folder, so this is a rename within one
    // directory, which replaces the old file in a single step.
    fs::rename(aside, target, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        fs::remove(aside, ec);
        return false;
    }
    return true;
}

std::string FileSaveStorage::MoveAside(const std::string& path, const std::string& suffix,
                                       std::string& error) {
    const std::string kept = FreePath(path, suffix, [](const std::string& p) {
        std::error_code ec;
        return fs::exists(p, ec);
    });
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) {
        error = "cannot rename " + path + " to " + kept + ": " + ec.message();
        return {};
    }
    return kept;
}

bool KeyValueSaveStorage::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                               std::string& error) {
    // Asked separately, so that a missing entry is an error while an empty one reads as an empty
    // text.
    if (!_store->Has(path)) {
        error = "no entry " + path;
        return false;
    }
    std::string value = _store->Get(path);
    if (value.size() > maxBytes) {
        error = path + " holds " + std::to_string(value.size()) + " bytes, more than the " +
                std::to_string(maxBytes) + " a save can have";
        return false;
    }
    text = std::move(value);
    return true;
}

bool KeyValueSaveStorage::Write(const std::string& path, const std::string& text, std::string& error) {
    if (!_store->Set(path, text)) {
        error = "cannot store the entry " + path;
        return false;
    }
    return true;
}

std::string KeyValueSaveStorage::MoveAside(const std::string& path, const std::string& suffix,
                                           std::string& error) {
    const std::string kept = FreePath(path, suffix, [this](const std::string& p) { return _store->Has(p); });
    // The copy is stored before the original is removed, so a failed Set leaves the text under its
    // old path.
    if (!_store->Set(kept, _store->Get(path))) {
        error = "cannot store the entry " + kept;
        return {};
    }
    _store->Remove(path);
    return kept;
}

}  // namespace platform
