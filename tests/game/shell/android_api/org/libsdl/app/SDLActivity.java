package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
  protected String[] getLibraries() { return null; }
  protected String[] getArguments() { return null; }
  @Override
  protected void onCreate(Bundle savedInstanceState) {}
  @Override
  protected void onDestroy() {}
}
