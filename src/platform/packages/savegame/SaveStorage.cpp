#include "platform/packages/savegame/SaveStorage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

}  // namespace

bool FileSaveStorage::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileSaveStorage::Read(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + Reason(errno);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    text = content.str();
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
    const std::string aside = path + ".tmp";
    std::FILE* file = std::fopen(aside.c_str(), "wb");
    if (!file) {
        error = "cannot write " + aside + ": " + Reason(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + aside + ": " + Reason(writeError);
        fs::remove(aside, ec);
        return false;
    }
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

bool KeyValueSaveStorage::Read(const std::string& path, std::string& text, std::string& error) {
    if (!_store->Has(path)) {
        error = "no entry " + path;
        return false;
    }
    text = _store->Get(path);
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
    if (!_store->Set(kept, _store->Get(path))) {
        error = "cannot store the entry " + kept;
        return {};
    }
    _store->Remove(path);
    return kept;
}

}  // namespace platform
