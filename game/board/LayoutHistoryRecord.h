#pragma once

// One change of one tile in the undo history. A step (one action) is a list of them.
struct LayoutHistoryRecord {
  // What happened to the tile.
  enum Type : int { kRemovedOrChanged = 0, kBridgeDeck = 1, kMoved = 2, kInstantTool = 3 };

  int item = 0;
  int kind = 0;  // the kind the tile had; 0 leaves its picture as it is on undo
  int type = kRemovedOrChanged;
  // Only a moved tile fills these: where it was and where it went.
  float oldColumn = 0.0f;
  float oldRow = 0.0f;
  float oldLayer = 0.0f;
  float newColumn = 0.0f;
  float newRow = 0.0f;
  float newLayer = 0.0f;
};
