#pragma once

// The kind rule of the modes that play without the tileset's groups: equal 1-based kinds
// match, and so do any two kinds of 44 or more (the special tiles' pictures).
inline bool UngroupedKindsMatch(int kindA, int kindB) { return kindA == kindB || (kindA >= 44 && kindB >= 44); }
