/*
 * Hooks the data layer in with one call that installs its connector.
 */
#include "app/CoreServices.h"

#include "data/DataSourceLoader.h"

void initialiseCoreServices() { installDataSourceConnector(); }
