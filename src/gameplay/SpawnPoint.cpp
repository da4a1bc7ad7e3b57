/*
 * Switches the marker's visualization off at start; a marker without one is left alone.
 */
#include "gameplay/SpawnPoint.h"

void SpawnPoint::Start() {
    if (visualization) visualization->SetActive(false);
}
