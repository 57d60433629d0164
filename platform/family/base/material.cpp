/*
 * Defines the class descriptor for material records, whose behaviour is all inherited.
 */
#include "family/base/material.hpp"

KX_DEFINE_CLASS(VyrMaterial);
