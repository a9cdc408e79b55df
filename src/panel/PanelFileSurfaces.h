// The "surfaces" of a version 2 panel file: each surface's own texts and
// look, read and written.
#pragma once

#include <string>

#include "panel/PanelFile.h"
#include "panel/PanelFileJson.h"
#include "panel/Scene.h"

namespace veltrane::panel_file {

// Takes the array into File: the first surface's texts into File.Panel,
// its look into File.FirstLook, the others into File.More. Refuses
// (EPanelFileError, Prefix first) a value that is not an array of 1 to 8
// objects, any member of a surface that version 1's rules or the look's
// refuse, with the surface's place, and grids of more than 2,000,000
// facets in all. Notes the first surface's keys in File.FieldsGiven.
void TakeSurfaces(const TJson& Surfaces, TPanelFile& File, const std::string& Prefix);

// The array of a scene's surfaces.
TJson SurfacesOf(const TSceneState& Scene);

// Refuses a scene that a file cannot hold, with Lead before the reason.
void CheckSceneFits(const TSceneState& Scene, const std::string& Lead);

}  // namespace veltrane::panel_file
