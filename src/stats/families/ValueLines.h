#pragma once
// What a number stands for in the families that follow one value across
// draws (series, periods, chains): the number itself, its channel, or its
// segment. Each family's base declares the three operations; these mixins
// supply them over the channel and segment layouts the settings give.
//
// A byte that is no number 1..69 (a damaged record, a zero record read past
// the archive's ends) stands for value 0, which no line uses: the families
// skip it.
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/Format.h"
#include "stats/families/Channels.h"
#include "stats/families/Segments.h"

namespace zircon {

// The numbers themselves, 1..69, shown in decimal.
template <class Base>
class TNumberLine : public Base {
public:
    using Base::Base;
    int ValueOf(int, int n) const override { return n >= 1 && n <= kMainMax ? n : 0; }
    QString ValueName(int v) const override { return QString::number(v); }
    std::pair<int, int> ValueRange() const override { return {1, kMainMax}; }
};

// The channels 1..ceil(69 / ChannelSize), shown with two digits ("03").
template <class Base>
class TChannelLine : public TChannelsLayout<Base> {
public:
    using TChannelsLayout<Base>::TChannelsLayout;
    int ValueOf(int, int n) const override { return this->ChannelOf(n); }
    QString ValueName(int v) const override { return fmt(QStringLiteral("%.2d"), v); }
    std::pair<int, int> ValueRange() const override { return {1, this->ChannelCount()}; }
};

// The user's segments, from the smallest to the largest in use, in decimal.
template <class Base>
class TSegmentLine : public TSegmentsLayout<Base> {
public:
    using TSegmentsLayout<Base>::TSegmentsLayout;
    int ValueOf(int, int n) const override { return this->SegmentOf(n); }
    QString ValueName(int v) const override { return QString::number(v); }
    std::pair<int, int> ValueRange() const override
    {
        const auto [low, high] = std::minmax_element(this->Segments.begin(), this->Segments.end());
        return {*low, *high};
    }
};

// The value of every byte a combination may hold, for the prepared filters.
template <class Line>
std::array<uint8_t, 256> valueOfEachByte(const Line& line)
{
    std::array<uint8_t, 256> t{};
    for (int n = 0; n < 256; ++n)
        t[static_cast<size_t>(n)] = static_cast<uint8_t>(line.ValueOf(0, n));
    return t;
}

}  // namespace zircon
