in vec2 vTextureCoord;

out vec4 finalColor;

uniform sampler2D uTexture;

// On its own the surface filter shows its input; its looks do the painting.
void main(void)
{
    finalColor = texture(uTexture, vTextureCoord);
}
