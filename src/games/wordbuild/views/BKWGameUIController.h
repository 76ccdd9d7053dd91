#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/motion/Tween.h"
#include "games/wordbuild/board/BoardData.h"
#include "games/wordbuild/views/BoardPieces.h"

namespace engine {
class Group;
}

namespace Brickwise {

class LetterTile;
class TileSlot;
class WordRow;

/// The board on the game screen: it builds rows, slots and tiles from the board's data, animates their arrival and
/// removal, holds the selection of two tiles and turns it into a move, animates swaps and hints, has every row a move
/// touched judged, and keeps two busy flags that refuse hints while anything moves.
class BKWGameUIController : public MonoSingleton<BKWGameUIController> {
public:
    // Set by the scene.
    engine::Ref<engine::Node> boardContentsContainer, boardImage;
    engine::Ref<engine::Group> upperUIGroup, lowerUIGroup;
    /// The largest side of a tile.
    float maxTileSide = 220;

    engine::Signal<bool> OnGameInputStateChanged, OnAnimationStateChanged;

    bool IsGameInputInProgress() const { return inputInProgress; }
    bool IsAnimationInProgress() const { return animationInProgress; }
    TileSlot* SelectedTile1() const { return selected1.get(); }
    TileSlot* SelectedTile2() const { return selected2.get(); }
    TileSlot* DraggedTileSlot() const { return dragged.get(); }
    bool DraggingTile() const { return dragged.get() != nullptr; }
    void SetDragging(TileSlot* dragSlot) { dragged = dragSlot; }
    int selectedTileCount = 0;
    const std::vector<engine::Ref<WordRow>>& getRows() const { return myRows; }
    float tileSide() const { return side; }
    /// The side of a tile as it shows, in the space of `in`: the board may stand scaled to its room.
    float shownTileSide(const engine::Node& in) const;
    /// Whether the controls stand beside the board, as in a wide window, rather than above and below it.
    bool controlsBeside = false;

    void DisplayLevel(const std::vector<WordRowData>& data, bool delayed);
    void HideLevel(std::function<void()> onAnimationComplete) {
        RemoveBoardObjects(1.2f, std::move(onAnimationComplete));
    }
    void RemoveBoardObjects(float delay, std::function<void()> onAnimationComplete);
    void CleanLevel();
    void DeselectAllTiles();
    void DeselectTile(TileSlot& deselected);
    void SelectTile(TileSlot& incomingTile);
    bool CanResolveTiles() const { return selected1 && selected2; }
    std::optional<TileMoveData> GetTileMoveDataFromSelection() const;
    void AnimateSwapTiles(const TileMoveData& moveData);
    void DoHint(const TileMoveData& moveData) { DoHint(moveData, true); }
    void DoHint(const TileMoveData& moveData, bool playAudio);
    void DoMegaHint(const std::vector<TileMoveData>& moveData);
    TileSlot* GetTileSlot(int wordRowIndex, int slotIndex) const;
    void ResetGameInputState(bool clearSelected);

protected:
    void InitMonoSingleton() override;
    void onRectResized() override;

private:
    void OnScreenSwitched(const std::string& outgoing, const std::string& incoming, bool isOverlay);
    void GenerateBoardObjects(const std::vector<WordRowData>& data);
    void judgeRowsDealtWhole(const std::vector<WordRowData>& rows);
    WordRow& GenerateWordRow(int rowIndex, const std::string& desiredWord, float y);
    void SetGameInputState(bool isInputInProgress);
    void SetAnimationPlaybackState(bool isPlaybackInProgress);
    void OnDeselectTilesComplete(bool doCheck);
    void OnTileSlotReceiveLetter();
    bool ProcessOnlyAffectedWordRows();
    void ProcessWordRow(WordRow& row);
    void ClearProcessing();
    void CheckForDesiredWordConflicts();
    void addToProcess(WordRow* row);
    engine::Tween DoBoardBackgroundAppearanceAnimation(float delay);
    engine::Tween DoBoardBackgroundExitAnimation(float delay);

    std::vector<engine::Ref<WordRow>> myRows;
    std::vector<engine::Ref<WordRow>> wordRowsToProcess;
    engine::Ref<TileSlot> selected1, selected2, dragged;
    engine::Tween boardAnimationSeq;
    int resolvedTileCount = 0;
    bool inputInProgress = false;
    bool animationInProgress = false;
    float side = 150;
};

} // namespace Brickwise
