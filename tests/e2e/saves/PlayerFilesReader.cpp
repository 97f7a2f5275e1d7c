/*
 * Runs the game's own start-up readers over a data folder and gathers what they return. Unfinished
 * saves are removed before the first read, so the readers meet the folder as the game's start
 * leaves it.
 */
#include "PlayerFilesReader.h"

#include "engine/app/LumoAppBase.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/PlayerDataFiles.h"
#include "game/app/UserProfiles.h"
#include "game/main/LumoAppContext.h"

PlayerFilesAsRead ReadPlayerFilesAsTheGameStarts(const std::string& dataFolder) {
  Lumo::LumoAppBase app;
  Lumo::LumoAppContext context(app);
  const LocaleStrings strings(context);

  const std::string folder = dataFolder + "/";
  RemoveUnfinishedSaves(folder);
  PlayerFilesAsRead read;
  UserProfiles profiles(context);
  // A load that returns false still counts as read if it left at least one player.
  read.listRead = profiles.LoadUsers(folder + "users.dat") || profiles.UserCount() > 0;
  // Without a current user there is no record to load, so the load is skipped and the answer is
  // false.
  read.recordRead = profiles.CurrentUser() && profiles.LoadCurrentUser();
  for (int i = 0; i < profiles.UserCount(); ++i) read.players.push_back(profiles.UserAt(i)->name);
  HighScoreTable table(context, strings);
  table.Load(folder + "scoretable.dat");
  for (int i = 0; i < HighScoreTable::kEntryCount; ++i) {
    read.scoreNames.push_back(table.EntryAt(i)->name);
    read.scores.push_back(table.EntryAt(i)->score);
  }

  return read;
}
