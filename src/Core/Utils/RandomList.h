#pragma once
// A list to draw one element from at random, with weights that adapt after every draw: the element just
// drawn becomes less likely and every other one more likely, so repeats are rarer without being forbidden.
// The road draws its tiles from one.

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"
#include "platform/core/Random.h"

namespace Core::Utils {

template <class T>
class RandomList {
public:
    RandomList() = default;
    RandomList(bool decreaseWeightSmoothly, float weightChangeFactor)
        : _decreaseWeightSmoothly(decreaseWeightSmoothly), _weightChangeFactor(weightChangeFactor) {}

    struct RandomListElement {
        T value{};
        float weight = 1.0f;

        template <class V>
        void Fields(V& v) {
            v("value", value);
            v("weight", weight);
        }
    };

    // Replaces the entries, each with weight 1. The factors keep what the last InitFactors computed.
    template <class Items>
    void Fill(const Items& items) {
        _list.clear();
        _list.reserve(items.size());
        for (const auto& item : items)
            _list.push_back({item, 1.0f});
    }

    // The factors from the weight change factor and the number of entries now in the list.
    void InitFactors() {
        const float exponent = static_cast<float>(_list.size()) - 1.0f;
        _decreaseFactor = platform::math::Pow(_weightChangeFactor, exponent);
        _increaseFactor = _weightChangeFactor;
    }

    // Draws one entry and updates every weight. Needs at least one entry; an empty list gives T{}.
    T GetRandomElement() {
        if (_list.empty()) return T{};
        float sum = 0.0f;
        for (const RandomListElement& element : _list)
            sum += element.weight;
        const float r = platform::Random::value();
        // r < running sum + the smallest positive float. In floats that margin vanishes next to any sum
        // above it, so r = 1 (which the generator can give) would miss a last running sum of exactly 1:
        // the last entry takes r up to its running sum itself.
        constexpr float kSmallest = platform::math::kEpsilon;
        RandomListElement* chosen = nullptr;
        RandomListElement* const last = &_list.back();
        float total = 0.0f;
        for (RandomListElement& element : _list) {
            total += element.weight / sum;
            const bool hit = r < total + kSmallest || (&element == last && r <= total);
            if (!chosen && hit) {
                chosen = &element;
                DecreaseWeight(element);
            } else {
                IncreaseWeight(element);
            }
        }
        if (!chosen) {
            platform::Log::Error("calculations failed");
            chosen = &_list.back();
        }
        return chosen->value;
    }

    void IncreaseWeight(RandomListElement& element) { element.weight *= _increaseFactor; }
    void DecreaseWeight(RandomListElement& element) {
        if (!_decreaseWeightSmoothly) {
            ResetWeight(element);
        } else {
            element.weight /= _decreaseFactor;
        }
    }
    void ResetWeight(RandomListElement& element) { element.weight = 1.0f; }

    const std::vector<RandomListElement>& list() const { return _list; }
    std::size_t size() const { return _list.size(); }
    bool empty() const { return _list.empty(); }
    float increaseFactor() const { return _increaseFactor; }
    float decreaseFactor() const { return _decreaseFactor; }

    template <class V>
    void Fields(V& v) {
        v("_list", _list);
        v("_decreaseWeightSmoothly", _decreaseWeightSmoothly);
        v("_weightChangeFactor", _weightChangeFactor);
    }

private:
    std::vector<RandomListElement> _list;
    bool _decreaseWeightSmoothly = false;
    float _weightChangeFactor = 1.2f;  // at least 1, where it is authored
    float _increaseFactor = 1.0f;
    float _decreaseFactor = 1.0f;
};

}  // namespace Core::Utils
