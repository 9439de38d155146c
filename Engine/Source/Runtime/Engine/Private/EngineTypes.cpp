/*
 * Defines the shared, ready-made rule sets for attaching and detaching.
 */
#include "Engine/EngineTypes.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
// Needs a lambda because its scale rule differs from the single rule the constructor takes: the
// scale stays as it is in the world while the rest snaps.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale = []() {
	FAttachmentTransformRules R(EAttachmentRule::SnapToTarget, false);
	R.ScaleRule = EAttachmentRule::KeepWorld;
	return R;
}();
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

const FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform{true};
const FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform{false};
