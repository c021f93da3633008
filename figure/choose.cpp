#include "figure/choose.h"

#include "figure/clusters.h"
#include "figure/direction.h"
#include "figure/dotset.h"
#include "figure/refine.h"
#include "vision/deltae.h"
#include "vision/simulate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace vantrel::figure::detail {
namespace {

// Dots smaller than this (working pixels) are specks of noise, not dots.
constexpr int kMinDotPixels = 3;
// A plate has at least this many dots.
constexpr int kMinDots = 40;
// Dots at this distance from the centre (in radii) or beyond lie on the rim.
constexpr float kRim = 0.85f;
constexpr int kClusters = 10;
// Colours whose dots border each other this many times as often as chance
// would have it belong to one figure.
constexpr double kTogether = 2.0;
// A group of colours at least this figure-like (ScoreDots) is a figure.
constexpr double kFigureLike = 0.12;
// The split along the most coherent colour direction replaces the colour
// groups when it is this much more figure-like.
constexpr double kDirectionGain = 1.3;
// Of two answers, the union is taken when it is at least this figure-like
// relative to the better.
constexpr double kNearlyAsGood = 0.85;
// Figure colours at least this share of the most salient one's distance from
// the field make the figure a colour-normal reader sees.
constexpr double kNormalShare = 0.3;
// A dichromat tells colours this far apart (ΔE76 after simulation).
constexpr double kDichromatVisible = 6.0;
// A second figure must be this figure-like, and hold this share of the dots.
constexpr double kSecondScore = 0.2;
constexpr double kSecondShare = 0.02;
// Settling single dots may cost this much of the figure score: the settled
// figure gains doubtful dots that a strict score holds against it.
constexpr double kRefineKeep = 0.9;
// Fainter figure colours join the first figure when that leaves it at least
// this figure-like relative to before.
constexpr double kJoin = 0.95;

// The dots of the colour groups that lie together and form a figure.
std::vector<std::uint8_t> FigureGroups(const DotSet& dots, const Clusters& clusters)
{
    const int k = clusters.k;
    const auto link = ClusterLinks(dots, clusters);
    std::vector<double> volume(std::size_t(k), 0.0), count(std::size_t(k), 0.0);
    for (int c = 0; c < k; ++c)
        for (int d = 0; d < k; ++d)
            volume[std::size_t(c)] += link[std::size_t(c)][std::size_t(d)];
    for (const int c : clusters.of)
        count[std::size_t(c)] += 1;
    // Colours that lie beside one another far more often than chance would
    // have it are drawn together: the shades of a figure share its strokes,
    // while the field's shades are scattered at random among each other.
    std::vector<int> group(static_cast<std::size_t>(k));
    for (int c = 0; c < k; ++c)
        group[std::size_t(c)] = c;
    const auto root = [&group](int c) {
        while (group[std::size_t(c)] != c)
            c = group[std::size_t(c)] = group[std::size_t(group[std::size_t(c)])];
        return c;
    };
    for (int c = 0; c < k; ++c)
        for (int d = c + 1; d < k; ++d) {
            const std::size_t sc = std::size_t(c), sd = std::size_t(d);
            if (count[sc] < 3 || count[sd] < 3 || volume[sc] <= 0 || volume[sd] <= 0)
                continue;
            const double expected = volume[sc] * volume[sd] / (2.0 * dots.totalLink);
            if (link[sc][sd] >= kTogether * expected)
                group[std::size_t(root(c))] = root(d);
        }
    // Groups that keep away from the rim and hold together are figures.
    std::vector<std::uint8_t> inner(dots.Size(), 0), members(dots.Size());
    for (int g = 0; g < k; ++g) {
        if (root(g) != g)
            continue;
        for (std::size_t i = 0; i < dots.Size(); ++i)
            members[i] = root(clusters.of[i]) == g;
        const Score sc = ScoreDots(dots, members);
        if (sc.value >= kFigureLike && sc.share <= 0.6)
            for (std::size_t i = 0; i < dots.Size(); ++i)
                inner[i] |= members[i];
    }
    return inner;
}

Lab Simulate(const vision::Matrix3& m, const Lab& c)
{
    return vision::LinearToLab(vision::Apply(m, vision::LabToLinear(c)));
}

// Splits the figure dots into the figure a colour-normal reader sees (2) and
// a second one (1), by how far their colours stand from the field's.
std::vector<std::uint8_t> SplitFigures(const DotSet& dots, const Clusters& clusters,
                                       const std::vector<std::uint8_t>& inner)
{
    const std::size_t k = std::size_t(clusters.k);
    // Each cluster's colour on the figure and in the field.
    std::vector<std::array<double, 4>> in(k, {0, 0, 0, 0}), out(k, {0, 0, 0, 0});
    for (std::size_t i = 0; i < dots.Size(); ++i) {
        auto& s = (inner[i] ? in : out)[std::size_t(clusters.of[i])];
        s[0] += dots.area[i] * dots.colour[i].L;
        s[1] += dots.area[i] * dots.colour[i].a;
        s[2] += dots.area[i] * dots.colour[i].b;
        s[3] += dots.area[i];
    }
    const auto mean = [](const std::array<double, 4>& s) {
        return Lab{float(s[0] / s[3]), float(s[1] / s[3]), float(s[2] / s[3])};
    };
    std::vector<Lab> field;
    for (std::size_t c = 0; c < k; ++c)
        if (out[c][3] > in[c][3])
            field.push_back(mean(out[c]));
    std::vector<std::uint8_t> role(dots.Size(), 0);
    if (field.empty()) {
        for (std::size_t i = 0; i < dots.Size(); ++i)
            role[i] = inner[i] ? 2 : 0;
        return role;
    }
    // How far each figure colour stands from the nearest field colour, for
    // a colour-normal viewer and for the dichromat who tells it least.
    const vision::Matrix3 protan = vision::VienotMatrix(vision::Deficiency::Protan);
    const vision::Matrix3 deutan = vision::VienotMatrix(vision::Deficiency::Deutan);
    std::vector<double> normal(k, 0.0), dichromat(k, 0.0);
    double strongest = 0.0;
    for (std::size_t c = 0; c < k; ++c) {
        if (in[c][3] <= 0)
            continue;
        const Lab colour = mean(in[c]);
        double n = 1e30, p = 1e30, q = 1e30;
        for (const Lab& f : field) {
            n = std::min(n, double(vision::DeltaE76(colour, f)));
            p = std::min(p,
                         double(vision::DeltaE76(Simulate(protan, colour), Simulate(protan, f))));
            q = std::min(q,
                         double(vision::DeltaE76(Simulate(deutan, colour), Simulate(deutan, f))));
        }
        normal[c] = n;
        dichromat[c] = std::min(p, q);
        if (in[c][3] >= out[c][3])
            strongest = std::max(strongest, n);
    }
    for (std::size_t i = 0; i < dots.Size(); ++i) {
        if (!inner[i])
            continue;
        const std::size_t c = std::size_t(clusters.of[i]);
        // A colour-normal reader sees the colours that stand out most; fainter
        // figure colours make the figure a dichromat reads, if any.
        if (normal[c] >= kNormalShare * strongest)
            role[i] = 2;
        else if (dichromat[c] >= kDichromatVisible)
            role[i] = 1;
    }
    return role;
}

} // namespace

Choice ChooseFigure(const DotMap& map)
{
    Choice out;
    out.role.assign(map.dots.size(), 0);
    const DotSet dots = MakeDotSet(map, kMinDotPixels, kRim);
    if (int(dots.Size()) < kMinDots) {
        out.why = "too few dots for a plate";
        return out;
    }
    if (map.inkShare < 0.25) {
        out.why = "the disc is mostly bare paper";
        return out;
    }
    out.plate = true;

    const Clusters clusters = ClusterColours(dots, kClusters);
    std::vector<std::uint8_t> inner = FigureGroups(dots, clusters);
    // Where the figure differs from the field along one direction of colour
    // that the field's own shades also spread along (a figure hidden in
    // red-green scatter), the colour groups mix the two; a cut along the
    // direction in which neighbouring dots are most alike separates them.
    const ColourDirection direction = CoherentDirection(dots);
    const std::vector<std::uint8_t> cut = SplitAlong(dots, direction.projection);
    {
        const double groups = ScoreDots(dots, inner).value, along = ScoreDots(dots, cut).value;
        std::vector<std::uint8_t> both = inner;
        for (std::size_t i = 0; i < dots.Size(); ++i)
            both[i] |= cut[i];
        const double union_ = ScoreDots(dots, both).value;
        // Prefer the larger of two answers that are nearly as good: a cut
        // along one direction may hold one of two differently coloured digits.
        if (groups < kFigureLike)
            inner = cut;
        else if (union_ >= kNearlyAsGood * std::max(groups, along))
            inner = both;
        else if (along > kDirectionGain * groups)
            inner = cut;
#ifdef FIGURE_DEBUG
        std::fprintf(stderr, "groups %.3f cut %.3f union %.3f\n", groups, along, union_);
#endif
    }
    std::vector<std::uint8_t> role = SplitFigures(dots, clusters, inner);
    {
        // Fainter figure colours that make no figure of their own are part
        // of the first when they lie with it (shades of one figure that stand
        // out less), else part of the field.
        std::vector<std::uint8_t> first(dots.Size()), second(dots.Size()), both(dots.Size());
        for (std::size_t i = 0; i < dots.Size(); ++i) {
            first[i] = role[i] == 2;
            second[i] = role[i] == 1;
            both[i] = role[i] != 0;
        }
        const Score other = ScoreDots(dots, second);
        if (other.value < kSecondScore || other.share < kSecondShare) {
            const bool join = ScoreDots(dots, both).value >= kJoin * ScoreDots(dots, first).value;
            for (std::uint8_t& r : role)
                if (r == 1)
                    r = join ? 2 : 0;
        }
    }
    // Each dot settled as figure or field by its colour and its neighbours;
    // a second figure's dots stay as they are.
    {
        std::vector<std::uint8_t> firstOnly(dots.Size()), secondOnly(dots.Size());
        for (std::size_t i = 0; i < dots.Size(); ++i) {
            firstOnly[i] = role[i] == 2;
            secondOnly[i] = role[i] == 1;
        }
        const std::vector<std::uint8_t> refined = Refine(dots, firstOnly, secondOnly);
        if (ScoreDots(dots, refined).value >= kRefineKeep * ScoreDots(dots, firstOnly).value)
            for (std::size_t i = 0; i < dots.Size(); ++i)
                if (!secondOnly[i])
                    role[i] = refined[i] ? 2 : 0;
    }
    std::vector<std::uint8_t> first(dots.Size()), second(dots.Size());
    for (std::size_t i = 0; i < dots.Size(); ++i) {
        first[i] = role[i] == 2;
        second[i] = role[i] == 1;
    }
    const Score figure = ScoreDots(dots, first);
    const Score other = ScoreDots(dots, second);
    out.score = figure.value;
    out.secondScore = other.value;
    out.second = other.value >= kSecondScore && other.share >= kSecondShare;
    for (std::size_t i = 0; i < dots.Size(); ++i)
        if (role[i] == 2 || (role[i] == 1 && out.second))
            out.role[std::size_t(dots.index[i])] = role[i];
#ifdef FIGURE_DEBUG
    std::fprintf(stderr,
                 "direction (%.2f %.2f %.2f) coherence %.2f; figure value=%.3f share=%.3f "
                 "rim=%.3f assort=%.3f; second value=%.3f share=%.3f\n",
                 direction.axis[0], direction.axis[1], direction.axis[2], direction.coherence,
                 figure.value, figure.share, figure.rimRatio, figure.assort, other.value,
                 other.share);
#endif
    return out;
}

} // namespace vantrel::figure::detail
