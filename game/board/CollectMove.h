#pragma once

// A tile of the swap-collection mode moved next to others: its item and its new and old
// place (half-cells and layer).
struct CollectMove {
  int item = 0;
  float newColumn = 0.0f;
  float newRow = 0.0f;
  float newLayer = 0.0f;
  float oldColumn = 0.0f;
  float oldRow = 0.0f;
  float oldLayer = 0.0f;
};
