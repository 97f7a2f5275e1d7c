#pragma once

class Stg_t;

namespace Sound {

// The two storages of the sound library, set by the application before the library
// starts and not owned by it: the description files, and the wave files of every group.
// The Dialog group's static waves come from the wave storage too, since the program never
// names a storage of their own.
void SetWaveStorage(Stg_t* storage);
void SetDescrStorage(Stg_t* storage);
Stg_t* WaveStorage();
Stg_t* DescrStorage();

}  // namespace Sound
