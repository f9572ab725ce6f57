// Random draws from a table of outcomes and their weights. Each draw takes exactly one number from lrand48, and the
// outcomes own consecutive bands of it in table order.
#pragma once

#include <cstdlib>
#include <iterator>

template <typename T>
struct Chance {
    int weight;
    T outcome;
};

// The position of the drawn weight; the weights must sum to more than 0.
template <typename Weights, typename WeightOf>
int drawIndex(const Weights& weights, WeightOf weightOf) {
    long sum = 0;
    for (const auto& entry : weights) sum += weightOf(entry);
    long drawn = lrand48() % sum;
    int index = 0;
    while ((drawn -= weightOf(weights[index])) >= 0) ++index;
    return index;
}

template <typename Weights>
int drawIndex(const Weights& weights) {
    return drawIndex(weights, [](int weight) { return weight; });
}

template <typename Chances>
auto drawOutcome(const Chances& chances) {
    return chances[drawIndex(chances, [](const auto& chance) { return chance.weight; })].outcome;
}
