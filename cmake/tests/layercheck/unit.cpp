// Takes nothing, returns 0 and touches no state.
int layerCheckUnit() { return 0; }
