-- The generator the rights version was kept in, unused since its triggers
-- changed (dropped apart: its dependants' change must commit first).
drop generator GEN_RIGHTS_VERSION;
