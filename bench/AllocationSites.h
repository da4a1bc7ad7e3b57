#pragma once
// Where the counted allocations come from: while recording, every allocation AllocationCounter sees
// stores its call stack (a few return addresses) in a fixed table, so recording allocates nothing
// itself; Report() names the busiest stacks by the first functions of this program outside the
// allocator and the standard library. Names come from addr2line on this program (installed with
// binutils); a stack it cannot name shows its raw addresses. Include after AllocationCounter.h, in
// the same one file.

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace AllocationSites {

constexpr int kDepth = 28;
constexpr std::size_t kSlots = 1u << 14;

struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    std::uint64_t count = 0;
};

inline std::array<Site, kSlots> g_sites{};
inline std::uint64_t g_unplaced = 0;  // stacks that found no free slot
inline bool g_inside = false;

// The slots of the allocations recorded since the last BeginFrame(), so that a frame that should not
// count (a level's loading, say) can be taken back out with Forget(). A frame that allocates more than
// the journal holds is counted in g_unjournaled and cannot be forgotten whole.
constexpr std::size_t kJournal = 1u << 16;
inline std::array<std::uint32_t, kJournal> g_journal{};
inline std::size_t g_journalSize = 0;
inline std::uint64_t g_unjournaled = 0;

inline void Record() {
    if (g_inside) return;
    g_inside = true;
    void* frames[kDepth + 2];
    const int depth = backtrace(frames, kDepth + 2) - 2;  // drop Record and Allocate
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i + 2])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < 64; ++probe) {
        Site& site = g_sites[(hash + probe) & (kSlots - 1)];
        if (site.count == 0) {
            std::memcpy(site.frames.data(), frames + 2, sizeof(void*) * static_cast<std::size_t>(depth));
            site.depth = depth;
        } else if (site.depth != depth ||
                   std::memcmp(site.frames.data(), frames + 2, sizeof(void*) * static_cast<std::size_t>(depth)) != 0) {
            continue;
        }
        ++site.count;
        if (g_journalSize < kJournal) {
            g_journal[g_journalSize++] = static_cast<std::uint32_t>((hash + probe) & (kSlots - 1));
        } else {
            ++g_unjournaled;
        }
        g_inside = false;
        return;
    }
    ++g_unplaced;
    g_inside = false;
}

// Starts (or goes on) recording; the first call warms the unwinder outside the measured code.
inline void Start() {
    void* warm[4];
    backtrace(warm, 4);
    AllocationCounter::g_onAllocate = &Record;
}
inline void Stop() {
    AllocationCounter::g_onAllocate = nullptr;
}
inline void Clear() {
    g_sites.fill(Site{});
    g_unplaced = 0;
    g_journalSize = 0;
    g_unjournaled = 0;
}
inline void BeginFrame() {
    g_journalSize = 0;
}
// Takes the allocations recorded since BeginFrame() back out of the counts.
inline void Forget() {
    for (std::size_t i = 0; i < g_journalSize; ++i)
        --g_sites[g_journal[i]].count;
    g_journalSize = 0;
}

namespace detail {

inline std::string Demangle(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : name;
    std::free(plain);
    return out;
}

// Function names of this program's addresses through addr2line, others by their library's symbols.
inline std::map<void*, std::string> Names(const std::vector<void*>& addresses) {
    std::map<void*, std::string> names;
    std::vector<void*> own;
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&Names), &self);
    for (void* a : addresses) {
        Dl_info info{};
        // A return address points after its call: look up the byte before it.
        void* at = static_cast<char*>(a) - 1;
        if (dladdr(at, &info) && info.dli_fbase == self.dli_fbase) {
            own.push_back(a);
        } else {
            names[a] = info.dli_sname ? Demangle(info.dli_sname)
                                      : std::string(info.dli_fname ? info.dli_fname : "?");
        }
    }
    if (own.empty()) return names;
    std::string command = "addr2line -f -C -e /proc/" + std::to_string(getpid()) + "/exe";
    char buffer[32];
    for (void* a : own) {
        std::snprintf(buffer, sizeof buffer, " %#lx",
                      static_cast<unsigned long>(static_cast<char*>(a) - 1 - static_cast<char*>(self.dli_fbase)));
        command += buffer;
    }
    FILE* pipe = popen(command.c_str(), "r");
    std::string line;
    std::size_t next = 0;
    int c;
    int lineNo = 0;
    while (pipe && (c = std::fgetc(pipe)) != EOF) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (lineNo++ % 2 == 0 && next < own.size()) names[own[next++]] = line;  // function; file:line follows
        line.clear();
    }
    if (pipe) pclose(pipe);
    for (; next < own.size(); ++next)
        names[own[next]] = "?";
    return names;
}

// The function's qualified name: no return type, no argument list.
inline std::string Shorten(std::string name) {
    for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;)
        name.erase(at, 23);
    if (name.rfind("operator", 0) == 0) return name;
    const std::size_t open = name.find('(');
    if (open != std::string::npos && open > 0) name.erase(open);
    const std::size_t space = name.rfind(' ', name.find('<'));
    if (space != std::string::npos) name.erase(0, space + 1);
    return name;
}

// Frames of the allocator and the standard library say little about who asked.
inline bool IsPlumbing(const std::string& full) {
    const std::string name = Shorten(full);
    static const char* const kPrefixes[] = {"operator new", "std::", "__gnu_cxx::", "AllocationCounter",
                                           "AllocationSites", "?", "/", "nlohmann::"};
    for (const char* prefix : kPrefixes) {
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return full.find("libstdc++") != std::string::npos;
}

// The engine's own layers (creating, copying, registering objects) sit between the allocation and the
// game code that asked for it; a site names both ends.
inline bool IsEngine(const std::string& full) {
    const std::string name = Shorten(full);
    return name.rfind("platform::", 0) == 0 || name.rfind("Core::Utils::SimplePool", 0) == 0;
}

}  // namespace detail

// Prints the `top` busiest call sites with their allocation counts, to `out`. A site is named by the
// first two game functions on the stack (outside the allocator, the standard library and the engine's
// own layers of creating, copying and registering objects), and the engine function nearest the
// allocation, if any, after the one the game called ("in Outer > Inner").
inline void Report(std::FILE* out, int top = 15) {
    const auto was = AllocationCounter::g_onAllocate;
    Stop();
    std::vector<const Site*> used;
    std::uint64_t total = g_unplaced;
    for (const Site& site : g_sites) {
        if (site.count == 0) continue;
        used.push_back(&site);
        total += site.count;
    }
    std::vector<void*> addresses;
    for (const Site* site : used)
        addresses.insert(addresses.end(), site->frames.begin(), site->frames.begin() + site->depth);
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const std::map<void*, std::string> names = detail::Names(addresses);
    // Stacks that read the same once shortened are one site.
    std::map<std::string, std::uint64_t> sites;
    for (const Site* site : used) {
        std::string engine, outermost, game;
        int games = 0;
        for (int i = 0; i < site->depth && games < 2; ++i) {
            const std::string& name = names.at(site->frames[static_cast<std::size_t>(i)]);
            if (detail::IsPlumbing(name)) continue;
            if (detail::IsEngine(name)) {
                if (games == 0) {
                    if (engine.empty()) engine = detail::Shorten(name);
                    outermost = detail::Shorten(name);
                }
                continue;
            }
            game += (games++ ? " < " : "") + detail::Shorten(name);
        }
        // The engine function the game called, if not the one that asked for the memory.
        if (outermost != engine) engine = outermost + " > " + engine;
        std::string key = game.empty() ? engine : game;
        if (!game.empty() && !engine.empty()) key += "  (in " + engine + ")";
        if (key.empty()) key = "(standard library only)";
        sites[key] += site->count;
    }
    std::vector<std::pair<std::string, std::uint64_t>> sorted(sites.begin(), sites.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::fprintf(out, "  %llu allocations recorded%s\n", static_cast<unsigned long long>(total),
                 g_unplaced ? " (some stacks not told apart)" : "");
    for (std::size_t i = 0; i < sorted.size() && i < static_cast<std::size_t>(top); ++i)
        std::fprintf(out, "  %8llu  %s\n", static_cast<unsigned long long>(sorted[i].second), sorted[i].first.c_str());
    AllocationCounter::g_onAllocate = was;
}

}  // namespace AllocationSites
