/*
 * Plays the letter-column board: clicked letters gather into a word, and a listed word can be
 * submitted. Submitting starts one routine that removes the used tiles, rescues pets that reached
 * the bottom, counts down the others, refills empty columns, brings new pets and makes sure that a
 * word can still be made. Each column keeps its tiles bottom first, and that order decides both
 * heights and rescues. The routines wait between steps while tiles and columns may be destroyed,
 * so they hold Refs and test them again after a wait. Clicks and submissions are ignored while
 * busy() holds.
 */
#include "games/pets/play/Board.h"

#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "games/common/BurrowlyWordList.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

#include <algorithm>
#include <cctype>

using namespace engine;

namespace Critterkin {

// Modes.

int CTKGameMode::MovesBeforeEscape(CritterkinRarity rarity) {
    switch (rarity) {
    case CritterkinRarity::Uncommon: return 3;
    case CritterkinRarity::Rare: return 2;
    case CritterkinRarity::UltraRare: return 1;
    case CritterkinRarity::Common: break;
    }
    // No limit: the countdown starts below 0 and moves away from it, and showMoves hides negative
    // numbers.
    return -1;
}

void CritterkinController::Init(CritterkinGameMode mode) {
    // Set first, because currentGame picks its slot by the mode.
    currentMode = mode;
    currentGame().StartLevel();
}

CTKGameMode& CritterkinController::currentGame() {
    // Each of the two slots is filled on first use and then kept, so switching modes does not
    // discard the other game.
    std::unique_ptr<CTKGameMode>& slot =
        currentMode == CritterkinGameMode::DailyChallenge ? dailyChallenge : chapterMode;
    if (!slot) {
        if (currentMode == CritterkinGameMode::DailyChallenge)
            slot = std::make_unique<CTKDailyChallenge>();
        else
            slot = std::make_unique<CTKChapterMode>();
    }
    return *slot;
}

namespace {

/// Canvas units in one unit of the world's scale: a fifth of the screen's width.
constexpr float kWorldUnit = 216;

void petSound(const std::string& id) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound(id, 0);
}

int movesBeforeEscape(CritterkinRarity rarity) {
    if (CritterkinController* modes = CritterkinController::Instance())
        return modes->currentGame().MovesBeforeEscape(rarity);
    // Without a controller, the base rules apply.
    return CTKGameMode().MovesBeforeEscape(rarity);
}

} // namespace

// The shelter.

void CTKShelterController::onEnable() {
    if (byRarity.empty())
        Init();
}

void CTKShelterController::Init() {
    byRarity.clear();
    for (int r = 0; r < kRarities; ++r) {
        const auto rarity = static_cast<CritterkinRarity>(r);
        std::vector<Ref<Critterkin>>& list = byRarity[rarity];
        for (const Ref<Critterkin>& pet : petPrefabs)
            if (pet && pet->rarity == rarity)
                list.push_back(pet);
        if (list.empty()) {
            logWarning("The shelter has no pet of rarity " + std::to_string(r) + "; any pet stands in for one.");
            list = petPrefabs;
        }
    }
}

Critterkin* CTKShelterController::GetRandomPet() {
    if (byRarity.empty())
        Init();
    // Of the 100 rolls, 0 to 54 are common (55), 55 to 88 uncommon (34), 89 to 97 rare (9), and 98
    // and 99 ultra rare (2).
    const int r = engine::random().below(100);
    const CritterkinRarity rarity = r <= 54   ? CritterkinRarity::Common
                                    : r <= 88 ? CritterkinRarity::Uncommon
                                    : r <= 97 ? CritterkinRarity::Rare
                                              : CritterkinRarity::UltraRare;
    const std::vector<Ref<Critterkin>>& list = byRarity[rarity];
    if (list.empty())
        return nullptr;
    return list[static_cast<std::size_t>(engine::random().below(static_cast<int>(list.size())))];
}

// Tiles.

void CTKGameTile::FallToPosition(float yPos) {
    // Two falls at once would pull the tile towards different heights.
    fall.stop();
    fall = start(fallTo(yPos));
}

Routine CTKGameTile::fallTo(float yPos) {
    Group& group = node().getOrAdd<Group>();
    float progress = 0;
    const Vec2 target{0, yPos};
    // The exact comparison ends because the last step assigns the target itself. With 10 units
    // left and steps of 4, the tile is 6 away, then 2, then there.
    while (node().anchoredPosition != target) {
        co_await endOfFrame();
        const float step = fallSpeed * clock::delta();
        Vec2& at = node().anchoredPosition;
        const Vec2 gap = target - at;
        const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
        at = distance <= step ? target : at + gap * (step / distance);
        // Progress restarts with each fall, so a tile that moves down fades in anew.
        group.alpha = std::min(1.0f, progress / fadeInTime);
        progress = std::min(1.0f, progress + clock::delta());
    }
    // A short fall can land before the fade is over.
    group.alpha = 1;
}

void CTKGameTile::Init(float startingHeight, CTKGameRow& myRow) {
    row = myRow;
    FallToPosition(startingHeight);
}

// Takes the tile out of its column at once, so a caller must not be looping over that column's
// myTiles. The tiles above stay where they are until RefreshTiles.
void CTKGameTile::HideTile(bool /*setActive*/) {
    if (CTKGameRow* column = row) {
        std::erase_if(column->myTiles, [this](const Ref<CTKGameTile>& tile) { return tile.get() == this; });
    }
    fall.stop();
    node().setActive(false);
}

void CTKLetterTile::SetLetter(char letter) {
    CTKGameTile::SetLetter(letter);
    if (myText)
        myText->text = shown(letter);
}

void CTKLetterTile::OnClick() {
    if (CTKGameUIController* board = CTKGameUIController::Instance())
        board->ClickTile(*this);
}

void CTKLetterTile::DisplaySelected() {
    if (onSelectedLook)
        onSelectedLook();
    else if (image)
        image->color = Color{0, 0, 1, 1};
}

void CTKLetterTile::DisplayDeselected() {
    if (onDeselectedLook)
        onDeselectedLook();
    else if (image)
        image->color = kWhite;
}

void CTKPetTile::DisplayPet(Critterkin& thisPet) {
    myPet = thisPet;
    myMoveTime = movesBeforeEscape(thisPet.rarity);
    // A tile may be given another pet, so the former picture goes first.
    if (petDisplay)
        petDisplay->destroy();
    if (buildDisplay)
        petDisplay = buildDisplay(node(), thisPet);
    node().name = "Pet " + thisPet.name;
    // Comes after the picture is built, since it moves the number to the front of it.
    showMoves();
}

void CTKPetTile::showMoves() {
    if (!myText)
        return;
    myText->text = std::to_string(myMoveTime);
    Node& shown = movesBadge ? *movesBadge : myText->node();
    shown.setActive(myMoveTime >= 0);
    shown.moveToFront();
}

// True only on the step from 1 to 0, so a pet leaves once. A rare pet starts at 2 and leaves on
// the second countdown, unless it is rescued before.
bool CTKPetTile::DecrementMovesRemaining() {
    --myMoveTime;
    showMoves();
    return myMoveTime == 0;
}

Routine CTKPetTile::AnimateCapture() {
    const Ref<CTKPetTile> self(this);
    // The Ref is tested before node() is touched, as the tile can be destroyed between frames.
    // Growing by 2 a second, a tile of scale 1 needs about one second to reach 3.
    while (self && node().scale.x < 3) {
        const float grow = 2 * clock::delta();
        node().scale += Vec2{grow, grow};
        node().rotation = static_cast<float>(engine::random().range(-33, 33));
        co_await nextFrame();
    }
}

Routine CTKPetTile::RunAway() {
    const Ref<CTKPetTile> self(this);
    while (self && node().scale.x < 2) {
        const float grow = 2 * clock::delta();
        node().scale += Vec2{grow, grow};
        node().rotation = static_cast<float>(engine::random().range(-33, 33));
        co_await nextFrame();
    }
    // Off towards the garden gate, at a trot.
    for (float run = 0; self && run < 1; run += clock::delta()) {
        // In its one second the pet covers 5 * 216 = 1080 canvas units to the right, the full
        // width of the screen.
        node().setWorldPosition(node().worldPosition() + Vec2{5 * clock::delta() * kWorldUnit, 0});
        co_await nextFrame();
    }
}

// Columns.

void CTKGameRow::Init(int tileHeight, ColData data) {
    myData = std::move(data);
    myTiles.clear();
    pixelsPerTile = tileHeight;
}

void CTKGameRow::AddTile(CTKGameTile& tile) {
    // The tile starts ten tile heights up and drops into its slot from there.
    tile.node().anchoredPosition = {0, static_cast<float>(pixelsPerTile * 10)};
    myTiles.push_back(tile);
    const int n = static_cast<int>(myTiles.size());
    tile.row = *this;
    // n already counts the new tile. With tiles 100 high, the first lands at 110 and the second at
    // 220, which leaves gaps of 10.
    tile.FallToPosition(static_cast<float>(n * pixelsPerTile + n * 10));
}

void CTKGameRow::RefreshTiles() {
    for (int i = 0; i < static_cast<int>(myTiles.size()); ++i) {
        CTKGameTile* tile = myTiles[static_cast<std::size_t>(i)];
        if (!tile)
            continue;
        const float target = slotHeight(i);
        // Tiles already in place are left alone, since a new fall would make them fade in again.
        if (tile->node().anchoredPosition.y != target) {
            tile->row = *this;
            tile->FallToPosition(target);
        }
    }
}

// The word display.

void CTKWordDisplayTile::SetLetter(CTKGameTile& tile) {
    myTile = tile;
    if (myText)
        myText->text = shown(tile.getCharacter());
}

CTKWordDisplayTile& CTKWordDisplay::getTile() {
    Ref<CTKWordDisplayTile> tile;
    // Takes the oldest hidden tile and drops those destroyed meanwhile; a new one is built only
    // when none is left.
    while (!tile && !currentHiddenTiles.empty()) {
        tile = currentHiddenTiles.front();
        currentHiddenTiles.erase(currentHiddenTiles.begin());
    }
    if (!tile)
        tile = ctkWordDisplayTilePrefab(node());
    currentDisplayTiles.push_back(tile);
    tile->node().moveToFront();
    tile->node().setActive(true);
    return *tile;
}

void CTKWordDisplay::AddingTile(CTKGameTile& tile) {
    getTile().SetLetter(tile);
}

void CTKWordDisplay::RemovingTile(CTKGameTile& tile) {
    // Collected first, because ReturnTile erases from the list that would be looped over.
    std::vector<Ref<CTKWordDisplayTile>> matching;
    for (const Ref<CTKWordDisplayTile>& shown : currentDisplayTiles)
        if (shown && shown->myTile.get() == &tile)
            matching.push_back(shown);
    for (const Ref<CTKWordDisplayTile>& shown : matching)
        ReturnTile(*shown);
}

void CTKWordDisplay::ReturnTile(CTKWordDisplayTile& tile) {
    tile.node().setActive(false);
    tile.myTile = nullptr;
    std::erase_if(currentDisplayTiles, [&tile](const Ref<CTKWordDisplayTile>& t) { return t.get() == &tile; });
    currentHiddenTiles.push_back(tile);
}

void CTKWordDisplay::DeselectAllTiles() {
    // Dead entries go first, so that front() can be dereferenced. Each ReturnTile then removes one
    // entry, which ends the loop.
    std::erase_if(currentDisplayTiles, [](const Ref<CTKWordDisplayTile>& t) { return !t; });
    while (!currentDisplayTiles.empty())
        ReturnTile(*currentDisplayTiles.front());
}

// The board.

void CTKGameUIController::clearBoard() {
    // The routines stop before the columns go, or they would go on adding tiles to a board that is
    // being taken down.
    building.stop();
    submitting.stop();
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            row->node().destroy();
    currentRows.clear();
    if (columnParent)
        columnParent->destroyChildren();
    currentSelectedTiles.clear();
    if (myDisplay)
        myDisplay->DeselectAllTiles();
    if (submitButton)
        submitButton->setActive(false);
}

void CTKGameUIController::Init(CTKLevelData incData) {
    clearBoard();
    // Copied before the data is moved into the routine: CheckAddPets later reads the number of
    // pets from it.
    currentData = incData;
    building = start(CoolInit(std::move(incData)));
    vowls.insert(vowls.end(), std::begin(vowl), std::end(vowl));
}

Routine CTKGameUIController::CoolInit(CTKLevelData incData) {
    currentRows.clear();
    // All columns are made first, one per fixed step, and only then filled from left to right.
    for (const ColData& data : incData.colData) {
        CTKGameRow& row = makeColumn(*columnParent);
        row.Init(tileHeight, data);
        currentRows.push_back(row);
        co_await fixedStep();
    }
    // A copy, because currentRows may change while the loop waits.
    const std::vector<Ref<CTKGameRow>> rows = currentRows;
    for (const Ref<CTKGameRow>& row : rows) {
        if (!row)
            continue;
        co_await AddLettersToRow(row, row->myData.initialLetters);
        if (row && row->myData.initialPet)
            co_await AddPetToRow(row);
    }
    co_await KeepAMove();
}

// Both arguments are taken by value, as the routine keeps them across its waits.
Routine CTKGameUIController::AddLettersToRow(Ref<CTKGameRow> row, std::string letters) {
    for (const char letter : letters) {
        co_await seconds(0.1);
        // Tested after the wait and before each tile, since the column may be gone by then.
        if (!row)
            co_return;
        CTKLetterTile& tile = makeTile(row->node());
        tile.SetLetter(letter);
        row->AddTile(tile);
    }
    co_await fixedStep();
}

// Called once a column has its letters, so that the pet lands on top. Without a shelter, a pet or
// the column, nothing is added.
Routine CTKGameUIController::AddPetToRow(Ref<CTKGameRow> row) {
    co_await seconds(0.1);
    CTKShelterController* shelter = CTKShelterController::Instance();
    Critterkin* pet = shelter ? shelter->GetRandomPet() : nullptr;
    if (!row || !pet)
        co_return;
    class CTKPetTile& tile = makePetTile(row->node());
    tile.DisplayPet(*pet);
    row->AddTile(tile);
    petSound("PetArrives");
}

void CTKGameUIController::ClickTile(CTKGameTile& tile) {
    if (busy())
        return;
    const bool picked = std::ranges::any_of(currentSelectedTiles, [&tile](const auto& t) { return t.get() == &tile; });
    if (picked)
        DeselectTile(tile);
    else
        SelectTile(tile);
}

void CTKGameUIController::SelectTile(CTKGameTile& tile) {
    // Pets cannot be picked, and the cast below relies on it: a tile that is no pet is taken to be
    // a letter tile.
    if (static_cast<int>(currentSelectedTiles.size()) >= kMostPicks || tile.isPet())
        return;
    currentSelectedTiles.push_back(tile);
    static_cast<CTKLetterTile&>(tile).DisplaySelected();
    if (myDisplay)
        myDisplay->AddingTile(tile);
    CheckWord();
}

void CTKGameUIController::DeselectTile(CTKGameTile& tile) {
    std::erase_if(currentSelectedTiles, [&tile](const auto& t) { return t.get() == &tile; });
    if (!tile.isPet())
        static_cast<CTKLetterTile&>(tile).DisplayDeselected();
    if (myDisplay)
        myDisplay->RemovingTile(tile);
    CheckWord();
}

// Falls run as routines of the tiles themselves, so they are checked apart from busy().
bool CTKGameUIController::settled() const {
    if (busy())
        return false;
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            for (const Ref<CTKGameTile>& tile : row->myTiles)
                if (tile && tile->falling())
                    return false;
    return true;
}

// The letters come in the order of picking, wherever their tiles stand.
std::string CTKGameUIController::currentWord() const {
    std::string word;
    for (const Ref<CTKGameTile>& tile : currentSelectedTiles)
        if (tile)
            word += tile->getCharacter();
    return word;
}

// Runs after every change of the picks. The submit button's active state is where the result is
// kept, and SubmitWord relies on it instead of looking the word up again. Without a word list, no
// word counts as listed.
void CTKGameUIController::CheckWord() {
    bool listed = false;
    if (currentSelectedTiles.size() >= 3) {
        // The lists are in capitals; the tiles show lower case.
        std::string word = currentWord();
        std::ranges::transform(word, word.begin(), capital);
        BurrowlyWordList* words = BurrowlyWordList::Instance();
        listed = words && words->IsWord(word);
    }
    if (submitButton)
        submitButton->setActive(listed);
}

void CTKGameUIController::SubmitWord() {
    if (busy() || !submitButton || !submitButton->activeSelf())
        return;
    submitting = start(SubmitCoroutine());
}

Routine CTKGameUIController::SubmitCoroutine() {
    ++wordsSubmitted;
    if (myDisplay)
        myDisplay->DeselectAllTiles();
    // A copy, as the tiles are still needed for destroying after the selection is cleared.
    const std::vector<Ref<CTKGameTile>> picked = currentSelectedTiles;
    // All used tiles leave their columns before any column closes up, so the remaining ones fall
    // straight to their final slots.
    for (const Ref<CTKGameTile>& tile : picked)
        if (tile)
            tile->HideTile(false);
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            row->RefreshTiles();
    currentSelectedTiles.clear();
    // A used tile is never shown again.
    for (const Ref<CTKGameTile>& tile : picked)
        if (tile)
            tile->node().destroy();
    // With nothing picked, this hides the submit button.
    CheckWord();
    // Rescue comes before the countdown: a pet that reaches the bottom with one move left is saved
    // instead of running away.
    co_await CheckPetCapture();
    co_await DecrementPetTiles();
    // Both rescues and runaways can empty a column, so refilling waits for them.
    co_await CheckRows();
    co_await CheckAddPets();
    co_await KeepAMove();
}

Routine CTKGameUIController::CheckPetCapture() {
    const std::vector<Ref<CTKGameRow>> rows = currentRows;
    for (const Ref<CTKGameRow>& row : rows) {
        // The front of the list is the bottom tile, so a pet there has no letters left beneath it.
        if (!row || row->myTiles.empty() || !row->myTiles.front() || !row->myTiles.front()->isPet())
            continue;
        const Ref<class CTKPetTile> pet = static_cast<class CTKPetTile*>(row->myTiles.front().get());
        petSound("PetRescued");
        co_await pet->AnimateCapture();
        if (!row)
            continue;
        // The animation took time, so the pet is removed only if it is still the bottom tile.
        if (!row->myTiles.empty() && row->myTiles.front().get() == pet.get())
            row->myTiles.erase(row->myTiles.begin());
        if (pet)
            pet->node().destroy();
    }
}

Routine CTKGameUIController::DecrementPetTiles() {
    // The pets that leave are gathered first: HideTile erases from the very lists being walked,
    // and the run takes many frames.
    std::vector<Ref<class CTKPetTile>> leaving;
    for (const Ref<CTKGameRow>& row : currentRows) {
        if (!row)
            continue;
        for (const Ref<CTKGameTile>& tile : row->myTiles)
            if (tile && tile->isPet()) {
                auto& pet = static_cast<class CTKPetTile&>(*tile);
                if (pet.DecrementMovesRemaining())
                    leaving.push_back(pet);
            }
    }
    for (const Ref<class CTKPetTile>& pet : leaving) {
        if (!pet)
            continue;
        petSound("PetWanders");
        co_await pet->RunAway();
        if (!pet)
            continue;
        pet->HideTile(false);
        pet->node().destroy();
    }
}

// Returns a share from 0 to 1 over the given letters and all tiles on the board, pets included in
// the total. When nothing is there, or all are vowels, it returns 1, which also avoids dividing by
// zero.
float CTKGameUIController::GivePercentageOfCurrentVowels(const std::string& letters) const {
    const auto isVowel = [this](char c) { return std::ranges::find(vowls, c) != vowls.end(); };
    int total = static_cast<int>(letters.size()), vowels = 0;
    for (const char c : letters)
        vowels += isVowel(c) ? 1 : 0;
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            for (const Ref<CTKGameTile>& tile : row->myTiles)
                if (tile) {
                    ++total;
                    vowels += isVowel(tile->getCharacter()) ? 1 : 0;
                }
    return vowels < total ? static_cast<float>(vowels) / static_cast<float>(total) : 1.0f;
}

Routine CTKGameUIController::CheckRows() {
    std::vector<Ref<CTKGameRow>> empty;
    int needed = 0;
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row && row->myTiles.empty()) {
            empty.push_back(row);
            // An empty column gets back as many letters as it started with.
            needed += row->myData.maxHeight;
        }
    if (empty.empty())
        co_return;
    LetterGetter getter;
    std::string letters;
    // With 3 vowels among 15 letters the share is 0.2, so a vowel is added; that makes 4 of 16, or
    // 0.25, and the next letter is drawn freely.
    while (static_cast<int>(letters.size()) < needed)
        letters += GivePercentageOfCurrentVowels(letters) < 0.25f ? getter.getVowel() : getter.getRandomLetter();
    // The forced vowels tend to come early, and would otherwise gather in the first columns.
    engine::random().shuffle(letters);
    std::size_t from = 0;
    for (const Ref<CTKGameRow>& row : empty) {
        if (!row)
            continue;
        const auto count = static_cast<std::size_t>(row->myData.maxHeight);
        std::string mine = letters.substr(from, count);
        from += count;
        co_await AddLettersToRow(row, mine);
    }
    // SubmitCoroutine calls this again for the case where no column was empty and this routine
    // returned early; the second call then finds the pets complete.
    co_await CheckAddPets();
}

Routine CTKGameUIController::CheckAddPets() {
    int pets = 0;
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            pets +=
                static_cast<int>(std::ranges::count_if(row->myTiles, [](const auto& t) { return t && t->isPet(); }));
    while (pets < currentData.totalInitialPets) {
        // Counted before the pet is added, so the loop ends even if the shelter gives none.
        ++pets;
        std::size_t tallest = 0;
        Ref<CTKGameRow> choice;
        for (const Ref<CTKGameRow>& row : currentRows) {
            if (!row || row->myTiles.empty() || row->myTiles.size() < tallest || !row->myTiles.back() ||
                row->myTiles.back()->isPet())
                continue;
            // The tallest column wins, and each later one of equal height replaces it on a coin
            // toss. For heights 4, 6 and 6, either 6 is as likely; of three equal columns, the
            // last is taken half the time and the others a quarter each.
            if (row->myTiles.size() > tallest || !choice) {
                choice = row;
                tallest = row->myTiles.size();
            } else if (engine::random().below(2) == 0) {
                choice = row;
            }
        }
        // Every column is topped by a pet, or empty: the pets wait for the next word.
        if (!choice)
            co_return;
        co_await AddPetToRow(choice);
    }
}

// Counts the letters of the whole board by their place in the word list's alphabet. Pets, and
// characters without a place there, are left out.
BurrowlyWordList::LetterCounts CTKGameUIController::letterCounts() const {
    BurrowlyWordList::LetterCounts counts{};
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            for (const Ref<CTKGameTile>& tile : row->myTiles)
                if (tile && !tile->isPet()) {
                    if (const int at = BurrowlyWordList::letterIndex(capital(tile->getCharacter())); at >= 0)
                        ++counts[static_cast<std::size_t>(at)];
                }
    return counts;
}

bool CTKGameUIController::HasAMove() const {
    BurrowlyWordList* words = BurrowlyWordList::Instance();
    // Without a list nothing can be judged, so the board counts as playable.
    if (!words)
        return true;
    const BurrowlyWordList::LetterCounts counts = letterCounts();
    // The lists are taken as one per length, starting at the shortest: with a shortest of 3 and
    // four lists, the longest is 3 + 4 - 1 = 6. Words longer than the picks allow could not be
    // entered.
    const int longest = std::min(kMostPicks, BurrowlyWordList::kShortest + words->listCount() - 1);
    for (int length = BurrowlyWordList::kShortest; length <= longest; ++length)
        if (!words->SpellableWord(counts, length).empty())
            return true;
    return false;
}

// When no word can be made, replaces letters in place and, if they are too few, adds tiles, so
// that the letters of one listed word are on the board. The collected Refs stay valid until the
// tiles are renewed, as nothing waits before that.
Routine CTKGameUIController::KeepAMove() {
    BurrowlyWordList* words = BurrowlyWordList::Instance();
    if (!words || HasAMove())
        co_return;
    const auto isVowel = [this](char c) { return std::ranges::find(vowls, c) != vowls.end(); };
    const auto lettersOf = [](const CTKGameRow& row) {
        std::vector<Ref<CTKLetterTile>> tiles;
        for (const Ref<CTKGameTile>& tile : row.myTiles)
            if (tile && !tile->isPet())
                tiles.emplace_back(static_cast<CTKLetterTile*>(tile.get()));
        return tiles;
    };
    // The columns of most vowels give their letters up, until there are enough for a word; a board of fewer letters
    // than that gets new tiles where a column has room.
    std::vector<Ref<CTKGameRow>> rows;
    for (const Ref<CTKGameRow>& row : currentRows)
        if (row)
            rows.push_back(row);
    const auto vowelsOf = [&](const Ref<CTKGameRow>& row) {
        return std::ranges::count_if(lettersOf(*row), [&](const auto& t) { return isVowel(t->getCharacter()); });
    };
    // Columns with equally many vowels keep their order from left to right.
    std::ranges::stable_sort(rows, [&](const auto& a, const auto& b) { return vowelsOf(a) > vowelsOf(b); });
    std::vector<Ref<CTKLetterTile>> renewed;
    for (const Ref<CTKGameRow>& row : rows) {
        // Checked per column, so a column gives up all its letters and more than the shortest
        // word's number may be renewed.
        if (static_cast<int>(renewed.size()) >= BurrowlyWordList::kShortest)
            break;
        for (const Ref<CTKLetterTile>& tile : lettersOf(*row))
            renewed.push_back(tile);
    }
    std::vector<std::pair<Ref<CTKGameRow>, int>> added;
    // From here on, room is the number of letters to hand out: the renewed tiles plus those to be
    // added.
    int room = static_cast<int>(renewed.size());
    std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->myTiles.size(); });
    for (const Ref<CTKGameRow>& row : rows) {
        const int space = row->myData.maxHeight - static_cast<int>(row->myTiles.size());
        // Negative or zero once there is enough room. With a shortest word of 3 and one renewed
        // tile, a column with 5 free places gets min(5, 2) = 2.
        const int take = std::min(space, BurrowlyWordList::kShortest - room);
        if (take > 0) {
            added.emplace_back(row, take);
            room += take;
        }
    }
    if (room < BurrowlyWordList::kShortest) {
        logWarning("[CTKGameUIController] No word can be made and the board has no room for one");
        co_return;
    }
    ++lettersRenewed;
    look::toast(look::literal(Localization::Localize("ctk_new_letters", "No word left here: fresh letters!")), 2.5f);
    // A common word that fits, and the rest drawn as an empty column's are; the tiles keep their places, and the
    // pets theirs.
    std::string letters =
        tileLetters(words->GetRandomWord(std::min(room, BurrowlyWordList::kShortest + engine::random().below(2))));
    LetterGetter getter;
    while (static_cast<int>(letters.size()) < room)
        letters += getter.getRandomLetter();
    // Scatters the letters of the word, which would otherwise stand in reading order.
    engine::random().shuffle(letters);
    std::size_t next = 0;
    for (const Ref<CTKLetterTile>& tile : renewed) {
        // The renewed tiles take the first letters and the added ones the rest, so next must run
        // on from this loop into the following one.
        tile->SetLetter(letters[next++]);
        // next has already moved on, so the tiles pop in after 0.05, 0.1, 0.15 and so on.
        look::popIn(tile->node(), 0.05f * static_cast<float>(next));
    }
    for (const auto& [row, count] : added) {
        co_await AddLettersToRow(row, letters.substr(next, static_cast<std::size_t>(count)));
        next += static_cast<std::size_t>(count);
    }
    co_await seconds(0.3f);
}

} // namespace Critterkin
