/*
 * Looks up a level's experience need, answering for an empty list before computing any index.
 */
#include "Configs/XPListConfig.h"

#include <algorithm>

namespace Configs {

float XPListConfig::GetXpForLevel(int level) const {
    if (_xpLimits.empty()) return kUnreachable;
    const long long last = static_cast<long long>(_xpLimits.size()) - 1;
    // With three entries, level 0 gives index 0 and level 9 gives index 2. Widening before the
    // subtraction keeps the lowest int from overflowing.
    const long long index = std::clamp(static_cast<long long>(level) - 1, 0LL, last);
    return _xpLimits[static_cast<std::size_t>(index)];
}

}  // namespace Configs
