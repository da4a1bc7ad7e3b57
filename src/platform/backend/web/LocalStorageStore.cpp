/*
 * Bridges the key-value interface to the browser's localStorage through small inline JavaScript
 * functions. Each of them catches the exceptions localStorage can throw, so blocked storage reads
 * as missing and a refused write comes back as false. Strings cross the border as UTF-8, which is
 * why reading takes two calls, one for the length and one for the bytes.
 */
#include "platform/backend/web/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cstddef>

namespace platform {
namespace {

// clang-format off
EM_JS(int, runner_storage_has, (const char* key), {
    try { return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});
// Bytes of the UTF-8 value without its terminator, or -1 when there is none.
EM_JS(int, runner_storage_length, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) { return -1; }
});
EM_JS(void, runner_storage_copy, (const char* key, char* buffer, int size), {
    var value = null;
    try { value = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    stringToUTF8(value === null ? "" : value, buffer, size);
});
EM_JS(int, runner_storage_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, runner_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

}  // namespace

// A key stored with an empty value counts as present here, while Get returns an empty string both
// for it and for a missing key.
bool LocalStorageStore::Has(const std::string& key) {
    return runner_storage_has(key.c_str()) != 0;
}

std::string LocalStorageStore::Get(const std::string& key) {
    const int length = runner_storage_length(key.c_str());
    if (length <= 0) return {};
    // One extra byte for the terminator stringToUTF8 writes: "é" has length 2, so the buffer holds
    // 3 and is cut back to 2 afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    runner_storage_copy(key.c_str(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool LocalStorageStore::Set(const std::string& key, const std::string& value) {
    return runner_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorageStore::Remove(const std::string& key) {
    runner_storage_remove(key.c_str());
}

}  // namespace platform
