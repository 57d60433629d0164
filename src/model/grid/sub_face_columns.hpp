#pragma once

/// \file
/// The columns of the two grids that show results. The room grid (CR) lists the surfaces of one kind with their faces,
/// the face grid (CF) the groups of one face with their members.

// clang-format off

// Side surfaces
enum : int { CR_SI_NR, CR_SI_NAME, CR_SI_MATERIALS, CR_SI_SUBAREAS, CR_SI_AREA, CR_SI_HEIGHT,
             CR_SI_ID, CR_SI_IGNORE, CR_SI_TYPE };
enum : int { CF_SI_NR, CF_SI_COUNT, CF_SI_NAME, CF_SI_MATERIALS, CF_SI_SIGN, CF_SI_LENGTH, CF_SI_HEIGHT, CF_SI_AREA,
             CF_SI_REVEALS, CF_SI_ROOMID, CF_SI_ID, CF_SI_IGNORE, CF_SI_TYPE };

// Floor surfaces
enum : int { CR_FL_NR, CR_FL_NAME, CR_FL_MATERIALS, CR_FL_SUBAREAS, CR_FL_AREA, CR_FL_THRESHOLD,
             CR_FL_ID, CR_FL_IGNORE, CR_FL_TYPE };
enum : int { CF_FL_NR, CF_FL_COUNT, CF_FL_NAME, CF_FL_MATERIALS, CF_FL_SIGN, CF_FL_WIDTH, CF_FL_DEPTH, CF_FL_DIAMETER,
             CF_FL_AREA, CF_FL_ID, CF_FL_IGNORE, CF_FL_TYPE };

// Ceiling surfaces
enum : int { CR_CE_NR, CR_CE_NAME, CR_CE_MATERIALS, CR_CE_SUBAREAS, CR_CE_AREA, CR_CE_ID, CR_CE_IGNORE, CR_CE_TYPE };
enum : int { CF_CE_NR, CF_CE_COUNT, CF_CE_NAME, CF_CE_MATERIALS, CF_CE_SIGN, CF_CE_WIDTH, CF_CE_DEPTH, CF_CE_DIAMETER,
             CF_CE_AREA, CF_CE_ID, CF_CE_IGNORE, CF_CE_TYPE };

// Perimeters
enum : int { CR_CI_NR, CR_CI_NAME, CR_CI_MATERIALS, CR_CI_SIGN, CR_CI_LENGTH, CR_CI_ID, CR_CI_IGNORE, CR_CI_TYPE };

// Furniture
enum : int { CR_FU_NR, CR_FU_NAME, CR_FU_COUNT, CR_FU_DESCRIPTION, CR_FU_NOTES, CR_FU_ID, CR_FU_IGNORE, CR_FU_TYPE };

// clang-format on

/// What `VyrRbkSubFaceData::callButtonDialog` asks the user interface to open.
enum : int { kNoButtonDialog, kSubAreasDialog, kMaterialsDialog };
