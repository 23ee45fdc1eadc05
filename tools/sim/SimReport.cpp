#include "sim/SimReport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace tenfold::sim {

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(buffer);
}

double Mean(double total, size_t count) {
    return count == 0 ? 0.0 : total / static_cast<double>(count);
}

} // namespace

std::string SimReport::RunLine(const SimOptions& options) {
    const int32_t last = options.StartLevel + options.Levels - 1;
    return Format("tenfold-sim: levels %d-%d, policy %s, seed %llu, move cap %d, revives up to %d",
                  options.StartLevel, last, std::string(PolicyName(options.Policy)).c_str(),
                  static_cast<unsigned long long>(options.Seed), options.MaxMoves, options.Revives);
}

std::string SimReport::Header() {
    return Format("%5s %6s %-4s %-8s %6s %7s %7s %7s %8s", "level", "target", "won", "end", "moves",
                  "revives", "highest", "score", "game s");
}

std::string SimReport::Row(const SimLevelResult& result) {
    return Format("%5d %6d %-4s %-8s %6d %7d %7d %7d %8.1f", result.Level, result.TargetNumber,
                  result.Won() ? "won" : "lost", std::string(EndName(result.End)).c_str(), result.Moves,
                  result.Revives, result.HighestNumber, result.Score, result.GameSeconds());
}

std::string SimReport::Totals(const std::vector<SimLevelResult>& results, double wallSeconds) {
    size_t won = 0;
    double moves = 0.0;
    double revives = 0.0;
    double gameSeconds = 0.0;
    int32_t highest = 0;
    std::string highestList;
    for (const SimLevelResult& result : results) {
        won += result.Won() ? 1 : 0;
        moves += result.Moves;
        revives += result.Revives;
        gameSeconds += result.GameSeconds();
        highest = std::max(highest, result.HighestNumber);
        if (!highestList.empty()) {
            highestList += ' ';
        }
        highestList += std::to_string(result.HighestNumber);
    }
    std::vector<int64_t> reopen;
    for (const SimLevelResult& result : results) {
        reopen.insert(reopen.end(), result.ReopenFrames.begin(), result.ReopenFrames.end());
    }
    std::sort(reopen.begin(), reopen.end());
    const auto percentile = [&reopen](double p) {
        return reopen.empty() ? 0 : reopen[static_cast<size_t>(p * static_cast<double>(reopen.size() - 1))];
    };
    const double movesPerSecond = wallSeconds > 0.0 ? moves / wallSeconds : 0.0;
    std::string text;
    text += Format("levels %zu, won %zu (win rate %.1f%%), mean moves %.1f, mean revives %.2f\n",
                   results.size(), won, 100.0 * Mean(static_cast<double>(won), results.size()),
                   Mean(moves, results.size()), Mean(revives, results.size()));
    text += "highest numbers: " + highestList + Format(" (max %d)\n", highest);
    text += Format("input open again after a release: median %lld frames, p95 %lld, max %lld (%zu chains)\n",
                   static_cast<long long>(percentile(0.5)), static_cast<long long>(percentile(0.95)),
                   static_cast<long long>(reopen.empty() ? 0 : reopen.back()), reopen.size());
    text += Format("game time %.1f s, wall clock %.2f s, %.0f simulated moves per wall-clock second",
                   gameSeconds, wallSeconds, movesPerSecond);
    return text;
}

} // namespace tenfold::sim
