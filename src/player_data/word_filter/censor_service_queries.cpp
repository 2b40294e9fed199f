/*
 * Answers the filter's queries on one text. Each query normalises the text into the caller's
 * workspace, lets the automaton find block entries there, and keeps the matches that pass their
 * group's rules as sorted candidates. `ContainsDictionaryMatch` stops at that point; the other two
 * queries go on to collect allow entries and to accept the candidates that no allow entry spares.
 * `Censor` then writes the accepted spans masked into the workspace's output. Every step reads
 * what the one before left in the workspace, so their order is fixed and one workspace can serve
 * one query at a time.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <tuple>

#include "engine/core/text.h"
#include "player_data/word_filter/censor_service.h"
#include "player_data/word_filter/compiled_data.h"

namespace QRX::Tools::Censorship {
namespace {

// The result is an upper limit for comparisons, which works because `CensorGapKind` is ordered
// from weakest to strongest.
CensorGapKind StrongestToleratedGap(CensorSeparatorPolicy policy) {
    if (policy == CensorSeparatorPolicy::Contiguous) return CensorGapKind::None;
    if (policy == CensorSeparatorPolicy::Punctuation) return CensorGapKind::Punctuation;
    return CensorGapKind::Whitespace;
}

bool ValidateGaps(const CensorWorkspace& text, const ACMatch& match, CensorSeparatorPolicy policy) {
    const CensorGapKind tolerated = StrongestToleratedGap(policy);
    // `match` holds inclusive indices into `runs`, not into the source text.
    for (int index = match.start; index <= match.end; ++index) {
        const CensorRun& run = text.runs[index];
        // Checked for the first run as well, since a gap between its repeats lies inside the
        // match. Under Punctuation, "b-b" passes and "b b" fails.
        if (run.gapWithin > tolerated) return false;
        // What stands before the first letter is outside the match, so it is left to
        // `ValidateBoundary`.
        if (index > match.start && run.gapBefore > tolerated) return false;
    }
    return true;
}

bool ValidateBoundary(const CensorWorkspace& text, const ACMatch& match, CensorBoundaryMode mode) {
    const auto tokenBreaksBefore = [&](int index) {
        // The two index tests come first because `match.end + 1` can be one past the last run,
        // where `runs` must not be read.
        return index == 0 || index == std::ssize(text.runs) ||
               text.runs[index].gapBefore != CensorGapKind::None;
    };
    return mode == CensorBoundaryMode::Anywhere ||
           (tokenBreaksBefore(match.start) && tokenBreaksBefore(match.end + 1));
}

// Block and allow matches both go through here, so a group's settings mean the same for either
// kind.
bool FitsGroup(const CensorWorkspace& text, const ACMatch& match, const GroupData& group) {
    return ValidateBoundary(text, match, group.boundaryMode) &&
           ValidateGaps(text, match, group.separatorPolicy);
}

// The automaton compares collapsed letters, so it finds "hello" in "helo" too. This check tells
// them apart: "hello" requires a doubled "l", and the "l" run of "helo" has a count of 1. One
// doubled run of a letter is enough, even if the letter occurs in several runs of the match. An
// entry without doubles passes.
bool ValidateRequiredDoubles(const CensorWorkspace& text, const ACMatch& match,
                             const PatternData& entry) {
    const auto isDoubled = [&](char16_t letter) {
        for (int index = match.start; index <= match.end; ++index) {
            if (text.normalized[index] == letter && text.runs[index].repeatCount > 1) return true;
        }
        return false;
    };
    return entry.allowsMissingDoubles ||
           std::ranges::all_of(entry.forms.requiredDoubles, isDoubled);
}

// Goes from run indices to source indices, so the span takes in repeats and separators between its
// letters. For "ba" in "x b-aa!" the runs give 2 to 5, which is "b-aa".
CensorCandidate ToCandidate(const CensorWorkspace& text, const ACMatch& match) {
    return {text.runs[match.start].sourceFirst, text.runs[match.end].sourceLast, match.patternId};
}

/// Leftmost first, then longest, then as the lists order them. Equal spans hold equal letters, so
/// the entries' own lengths cannot differ there.
void SortCandidates(std::vector<CensorCandidate>& candidates) {
    std::ranges::sort(candidates, {}, [](const CensorCandidate& candidate) {
        // The end is negated so that the longer of two spans with one start sorts first.
        // `AcceptCandidates` depends on that to prefer it.
        return std::tuple(candidate.sourceStart, -candidate.sourceEnd, candidate.patternId);
    });
}

/// The allow entry that spares `block`. Block candidates come from left to right, so the allow
/// candidates that end before this one are dropped from `allows`: that keeps a query linear.
const PatternData* TryFindAllow(const CompiledData& data, std::span<const CensorCandidate>& allows,
                                const CensorCandidate& block) {
    // `allows` belongs to the caller and stays shortened for the next block candidate. This drops
    // entries at the front only; one further back that ends too early is passed over by the loop
    // below.
    while (!allows.empty() && allows.front().sourceEnd < block.sourceStart) {
        allows = allows.subspan(1);
    }
    const PatternData& blocked = data.patterns[block.patternId];
    for (const CensorCandidate& allow : allows) {
        // The allow candidates are sorted by start, so no later one can cover the block's first
        // unit.
        if (allow.sourceStart > block.sourceStart) break;
        if (allow.sourceEnd < block.sourceEnd) continue;
        const PatternData& allowed = data.allows[allow.patternId];
        // An allow entry spares a longer text around the block, not the blocked word itself. With
        // "scatter" allowed at 0 to 6, "cat" at 1 to 4 is spared; an allow entry "cat" on the same
        // span would not spare it. Both groups must also share a scope.
        const bool sameWord =
            allow.Length() == block.Length() && allowed.forms.strict == blocked.forms.strict;
        if (!sameWord && data.GroupOf(allowed).scope == data.GroupOf(blocked).scope)
            return &allowed;
    }
    return nullptr;
}

}  // namespace

// Ignores the allow lists, so it can be true for a text that `Censor` returns unchanged. It leaves
// the normalised text and the candidates in the workspace, and the other two queries start from
// them.
bool CensorService::ContainsDictionaryMatch(std::string_view text,
                                            CensorWorkspace& workspace) const {
    NormalizeInput(text, workspace);
    BuildCandidates(workspace);
    return !workspace.candidates.empty();
}

bool CensorService::ContainsBlockedText(std::string_view text, CensorWorkspace& workspace) const {
    // With no candidate there is nothing to spare, so the allow automaton is not run.
    if (!ContainsDictionaryMatch(text, workspace)) return false;
    BuildAllowCandidates(workspace);
    AcceptCandidates(workspace, nullptr);
    return !workspace.accepted.empty();
}

std::string CensorService::Censor(std::string text, CensorWorkspace& workspace,
                                  CensorReport* report) const {
    // Cleared before the early returns, so that a report used again does not keep the hits of the
    // last text.
    if (report) report->Clear();
    if (!ContainsDictionaryMatch(text, workspace)) return text;
    BuildAllowCandidates(workspace);
    AcceptCandidates(workspace, report);
    // Candidates existed but each was spared. The report, if there is one, already lists them as
    // allowed.
    if (workspace.accepted.empty()) return text;

    if (replacementMode == CensorReplacementMode::PreserveLayout) {
        BuildLayoutPreservingOutput(workspace);
    } else {
        BuildCollapsedOutput(workspace);
    }
    text.clear();
    engine::AppendUtf8(text, workspace.output);
    return text;
}

void CensorService::BuildCandidates(CensorWorkspace& workspace) const {
    workspace.candidates.clear();
    data->automaton.FindMatches(workspace.normalized, workspace.matches);
    for (const ACMatch& match : workspace.matches) {
        const PatternData& entry = data->patterns[match.patternId];
        // The enabled flag is the cheapest test and comes first, which spares matches of disabled
        // groups the walks over their runs.
        if (groupEnabled[entry.groupIndex] && FitsGroup(workspace, match, data->GroupOf(entry)) &&
            ValidateRequiredDoubles(workspace, match, entry)) {
            workspace.candidates.push_back(ToCandidate(workspace, match));
        }
    }
    SortCandidates(workspace.candidates);
}

void CensorService::BuildAllowCandidates(CensorWorkspace& workspace) const {
    // Cleared before the early return, because `AcceptCandidates` reads this list even when allow
    // lists are off.
    workspace.allows.clear();
    if (!allowListsEnabled || data->allows.empty()) return;

    const std::u16string_view source = workspace.source;
    // Reuses `matches`. The block matches in it have been turned into candidates by now and are no
    // longer needed.
    data->allowAutomaton.FindMatches(workspace.normalized, workspace.matches);
    for (const ACMatch& match : workspace.matches) {
        const PatternData& entry = data->allows[match.patternId];
        const CensorCandidate allow = ToCandidate(workspace, match);
        // Allow entries are held to their strict spelling in the source instead of
        // `ValidateRequiredDoubles`. An entry "book" matches "boook", whose run is cut to two, but
        // not "bok", although all three collapse to "bok".
        if (groupEnabled[entry.groupIndex] && FitsGroup(workspace, match, data->GroupOf(entry)) &&
            StrictRangeEquals(source.substr(allow.sourceStart, allow.Length()),
                              entry.forms.strict)) {
            workspace.allows.push_back(allow);
        }
    }
    SortCandidates(workspace.allows);
}

// A greedy pass from left to right. With candidates at 0 to 3, 2 to 6 and 5 to 8 and nothing
// allowed, it takes the first, skips the second because 2 is not past 3, and takes the third. The
// accepted spans therefore ascend without overlap, which both output builders rely on.
void CensorService::AcceptCandidates(CensorWorkspace& workspace, CensorReport* report) const {
    workspace.accepted.clear();
    std::span<const CensorCandidate> allows = workspace.allows;
    // Starts at -1 so that a candidate at index 0 passes the test below.
    int lastAcceptedEnd = -1;
    for (const CensorCandidate& candidate : workspace.candidates) {
        if (candidate.sourceStart <= lastAcceptedEnd) continue;
        const PatternData* allowed = TryFindAllow(*data, allows, candidate);
        // A spared candidate does not move `lastAcceptedEnd`, so a later one that overlaps it is
        // still judged by itself.
        if (!allowed) {
            workspace.accepted.push_back(candidate);
            lastAcceptedEnd = candidate.sourceEnd;
        }
        if (!report) continue;

        const PatternData& blocked = data->patterns[candidate.patternId];
        const GroupData& group = data->GroupOf(blocked);
        if (allowed) {
            report->allowedHits.push_back({candidate.sourceStart, candidate.Length(), blocked.raw,
                                           group.id, allowed->raw, data->GroupOf(*allowed).id,
                                           group.scope});
        } else {
            report->blockedHits.push_back(
                {candidate.sourceStart, candidate.Length(), blocked.raw, group.id, group.scope});
        }
    }
}

// The output keeps the source's length: each letter unit becomes one mask and separators inside a
// span stay. With '*' as the mask, "b-a d" turns into "*-* *".
void CensorService::BuildLayoutPreservingOutput(CensorWorkspace& workspace) const {
    workspace.EnsureOutputCapacity(static_cast<int>(workspace.source.size()));
    workspace.output = workspace.source;
    for (const CensorCandidate& span : workspace.accepted) {
        for (char16_t& unit :
             std::span(workspace.output).subspan(span.sourceStart, span.Length())) {
            if (TryMapCharacter(unit).Matchable()) unit = maskCharacter;
        }
    }
}

// Each span, separators included, becomes as many masks as its entry has letters as written, so
// the text can shrink or grow.
void CensorService::BuildCollapsedOutput(CensorWorkspace& workspace) const {
    const auto replacementLength = [&](const CensorCandidate& span) {
        return data->patterns[span.patternId].forms.canonicalLength;
    };
    // Summed in 64 bits, since an entry can be longer than the span it matched and the total could
    // pass the range of `int`. For 10 units with a span at 2 to 5 and an entry of 3 letters it is
    // 10 + 3 - 4 = 9.
    std::int64_t required = std::ssize(workspace.source);
    for (const CensorCandidate& span : workspace.accepted) {
        required += replacementLength(span) - span.Length();
    }
    if (required > std::numeric_limits<int>::max()) {
        throw std::runtime_error("Censored output exceeds the supported string length.");
    }

    workspace.output.clear();
    workspace.EnsureOutputCapacity(static_cast<int>(required));
    // The first source unit not yet written. In the example above, 2 units are copied, 3 masks
    // added, and the last 4 units copied from index 6.
    int copied = 0;
    for (const CensorCandidate& span : workspace.accepted) {
        workspace.output.append(workspace.source, copied, span.sourceStart - copied);
        workspace.output.append(replacementLength(span), maskCharacter);
        copied = span.sourceEnd + 1;
    }
    // When the last span ends the text, `copied` equals the source's size, which `append` accepts
    // as an empty tail.
    workspace.output.append(workspace.source, copied);
}

}  // namespace QRX::Tools::Censorship
