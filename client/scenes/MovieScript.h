#pragma once

#include "client/scenes/Movie.h"

// Cut-scene scripts (".pmv"): keyword lines in the asset library's text form, a DATA section naming the
// elements and the BGM and SCENE sections each playing one animation with the events of its frames:
//
//   BEGIN DATA
//   BGM = 12
//   CAMERA LOCATOR = cam
//   LIGHT LOCATOR = sun NAME = "movie_sun"
//   OBJECT LOCATOR = ship PATH = "ship.det" TYPE = GS
//   EFFECT LOCATOR = smoke PATH = "smoke.rdr" NAME = "smoke_set"
//   PLAYER LOCATOR = own
//   END DATA
//   BEGIN SCENE
//   ANIMATION PATH = "launch.aet" START = 0 OFFSET = base
//   BEGIN EVENT LOCATOR = ship
//   BEGIN OBJECT
//   SFRAME = 100 EFRAME = 200 RENDENABLE = FALSE
//   END OBJECT
//   END EVENT
//   END SCENE
//
// Element lines and the ANIMATION line carry key, separator, value triples. Light track lines set
// AMBIENT, DIFFUSE or SPECULAR "= ( r , g , b )" or "BLEND ( r , g , b ) TO ( r , g , b )" over their
// frames; effect track lines run a script (PATH), restart the first emitter group (REBIRTH) or set a
// group's volume (EMITTERPARAM = n , 0 VOLUME = v , 0: nine tokens). Files named in a script are plain
// relative names under the resource root; a number token that is no number reads 0.

// Loads the script into the movie with the cut-scene render passes (MovieRendPass.h).
bool PlayMovie(const char16_t* file, Movie& movie);
// False when the file cannot be read or holds no line (the movie untouched), or at the first fault; what
// was added before a fault stays in the movie.
bool LoadMovieScript(const char16_t* file, Movie& movie, MoviePassRoutine start, MoviePassRoutine end);
