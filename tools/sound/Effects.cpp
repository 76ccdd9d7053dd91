/*
 * Describes the game's short sounds as data: which voice strikes which pitches when, and how loud
 * the result peaks. The small helpers build note lists, and effects() puts them into named scores;
 * a list that serves several names is built once and copied. Starts count from the beginning of
 * the sound, so joined lists overlap unless one was built with a later start. A score's name
 * becomes its path below the output folder, so two scores with one name would write the same file.
 */
#include "Scores.h"
#include "Voices.h"

namespace sound {
namespace {

using Notes = std::vector<Note>;

// Peak levels in dBFS that the finished sounds are scaled to, so adding notes to a score does not
// raise its peak. A peak of -5 is about 0.56 of full scale, -15 about 0.18.
constexpr double kFanfare = -5, kReward = -8, kPlain = -11, kQuiet = -15;

/// Pitches struck one after another, `step` seconds apart, each ringing for `length`.
Notes run(const Voice& voice, std::initializer_list<double> pitches, double step, double length, double start = 0) {
    Notes notes;
    // The size before each push numbers the note: a step of 0.1 from start 0 gives 0, 0.1, 0.2.
    // Notes keep only the voice's address, so the voice must outlive them, as the global ones do.
    for (double pitch : pitches)
        notes.push_back({&voice, pitch, start + step * notes.size(), length});
    return notes;
}

Notes strike(const Voice& voice, double pitch, double length) {
    return run(voice, {pitch}, 0, length);
}

// Shifts and sorts nothing. The first list is taken by value, so the caller's own stays as it was.
Notes together(Notes notes, const Notes& more) {
    notes.insert(notes.end(), more.begin(), more.end());
    return notes;
}

// Numbers the names from 0: eight pitches for LetterSelect give game/LetterSelect_0 to
// game/LetterSelect_7.
void addSet(std::vector<Score>& scores, const std::string& id, std::initializer_list<double> pitches) {
    for (int index = 0; double pitch : pitches)
        scores.push_back({"game/" + id + "_" + std::to_string(index++), kPlain, strike(kMallet, pitch, 0.4)});
}

} // namespace

std::vector<Score> effects() {
    const Notes chord = run(kBell, {72, 76, 79, 84}, 0.035, 0.8);
    const Notes miss = strike(kThud, 50, 0.3);
    // The bells enter at 0.42, while the last mallet note, struck at 0.3, still rings. The last
    // bell starts at 0.48 and ends at 1.88, which decides how long the sound is.
    const Notes win = together(run(kMallet, {67, 72, 76, 79}, 0.1, 0.5), run(kBell, {72, 79, 84, 88}, 0.02, 1.4, 0.42));
    const Notes opening = run(kMallet, {60, 67, 72, 76}, 0.07, 0.5);
    const Notes place = together(strike(kWood, 67, 0.1), strike(kMallet, 72, 0.3));
    std::vector<Score> scores = {
        {"button/Default", kQuiet, strike(kWood, 79, 0.09)},
        {"button/Back", kQuiet, run(kWood, {79, 72}, 0.05, 0.1)},
        {"button/Forward", kQuiet, run(kWood, {72, 79}, 0.05, 0.1)},
        {"general/LevelComplete", kFanfare, win},
        {"general/ChapterComplete", kFanfare,
         together(run(kMallet, {60, 64, 67, 72, 65, 69, 72, 77, 67, 71, 74, 79}, 0.085, 0.5),
                  run(kBell, {60, 72, 79, 84, 88, 91}, 0.03, 2, 1.05))},
        {"general/CoinDeposit", kQuiet, run(kBell, {91, 96}, 0.045, 0.22)},
        {"general/CoinCollect", kPlain, run(kBell, {84, 91, 88, 96}, 0.055, 0.4)},
        {"general/WordFound", kReward, chord},
        {"general/WordIncorrect", kPlain, miss},
        {"general/WordExist", kPlain, run(kMallet, {67, 67}, 0.11, 0.25)},
        {"general/ExtraWordFound", kReward, run(kBell, {79, 84, 86, 91}, 0.06, 0.6)},
        {"general/ExtraWordExist", kPlain, run(kMallet, {74, 74}, 0.11, 0.25)},
        {"general/UseHint", kPlain, run(kBell, {81, 86, 93}, 0.08, 0.8)},
        {"general/ShuffleWords", kQuiet, run(kWood, {72, 79, 74, 81, 76, 84}, 0.04, 0.12)},
        {"general/SelectLevel", kPlain, run(kMallet, {72, 79}, 0.07, 0.35)},
        {"general/ShowChapters", kPlain, run(kMallet, {67, 69, 72}, 0.06, 0.35)},
        {"game/WordStarredSuccess_0", kPlain, run(kBell, {88, 91, 96}, 0.05, 0.5)},
        {"game/HighlightSuccess_0", kReward, chord},
        {"game/StartBoard_0", kPlain, opening},
        {"game/ClearBoard_0", kPlain, run(kMallet, {84, 79, 76, 72, 67}, 0.05, 0.35)},
        {"game/WinSound_0", kFanfare, win},
        {"game/RemovedLetter_0", kQuiet, strike(kMallet, 64, 0.2)},
        {"game/WordNotAccepted_0", kPlain, miss},
        {"game/LegalWordAccepted_0", kReward, chord},
        {"game/WinningWordAccepted_0", kFanfare, win},
        {"game/AnswerSelected_0", kPlain, strike(kMallet, 76, 0.25)},
        {"game/SubmitAnswer_0", kPlain, place},
        {"game/DropAnswer_0", kQuiet, run(kWood, {67, 60}, 0.06, 0.14)},
        {"game/StartLevel_0", kPlain, opening},
        {"game/SelectTile_0", kQuiet, strike(kWood, 76, 0.1)},
        {"game/PlaceTile_0", kPlain, place},
        {"game/IncorrectTile_0", kPlain, miss},
        {"game/PickupTile_0", kQuiet, run(kWood, {74, 81}, 0.03, 0.12)},
        {"game/ReturnTile_0", kQuiet, run(kWood, {76, 69}, 0.05, 0.12)},
        {"game/SwapTile_0", kPlain, together(run(kWood, {69, 74}, 0.06, 0.1), strike(kMallet, 79, 0.3))},
        // The pets: a rescue rings up, one that wanders off trots away downhill, a newcomer hops in.
        {"game/PetRescued_0", kReward, together(run(kBell, {76, 81, 84, 88}, 0.07, 0.6), strike(kMallet, 72, 0.5))},
        {"game/PetWanders_0", kPlain, run(kWood, {74, 71, 67, 64}, 0.09, 0.14)},
        {"game/PetArrives_0", kQuiet, run(kMallet, {79, 84}, 0.06, 0.25)},
    };
    addSet(scores, "LetterSelect", {72, 74, 76, 77, 79, 81, 83, 84});
    addSet(scores, "AddedLetter", {72, 74, 76});
    return scores;
}

} // namespace sound
